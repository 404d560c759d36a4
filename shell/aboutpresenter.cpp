/*
 * Turns Esc and the button's click into the same request to close the view; other characters are
 * reported as unused.
 */
#include "shell/aboutpresenter.h"

#include "shell/guard.h"

namespace lanterna {

AboutPresenter::AboutPresenter(AboutView& view)
    : view_(view)
{
}

bool AboutPresenter::FormKeyPress(char character)
{
    if (character != EscapeCharacter)
        return false;
    Guarded([&] { view_.closeDialog(); });
    return true;
}

void AboutPresenter::CorelButton1Click()
{
    Guarded([&] { view_.closeDialog(); });
}

} // namespace lanterna
