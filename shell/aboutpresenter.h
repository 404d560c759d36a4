#pragma once
// The about box's logic: Esc and OK close it; it changes nothing else.

namespace lanterna {

class AboutView {
public:
    virtual ~AboutView() = default;
    virtual void closeDialog() = 0;
};

inline constexpr char EscapeCharacter = 27;

class AboutPresenter {
public:
    explicit AboutPresenter(AboutView& view);

    // A character typed anywhere in the box, seen before the control that
    // has the focus; true when the box used it.
    bool FormKeyPress(char character);
    void CorelButton1Click();

private:
    AboutView& view_;
};

} // namespace lanterna
