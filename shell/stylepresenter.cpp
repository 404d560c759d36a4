/*
 * Moves a style's values between the dialog's view and the shared StyleEditorState(). FormCreate
 * comes first: it fills the font list that selectFont searches and loads the presets or the stored
 * style. An element button then sets CurrentElement, and the colour and flag handlers write to
 * that element's entry and redraw through showElement. Name, font and size stay in the view until
 * OK reads them back.
 */
#include "shell/stylepresenter.h"

#include "shell/filelist.h"
#include "shell/fontnames.h"
#include "shell/guard.h"
#include "shell/stylelayout.h"
#include "styles/store.h"
#include "support/boxes.h"

namespace lanterna {

namespace {

EditorState& State()
{
    return StyleEditorState();
}

int Current()
{
    return static_cast<int>(State().CurrentElement);
}

constexpr int Background = static_cast<int>(StyleElement::Background);
constexpr int Identifier = static_cast<int>(StyleElement::Identifier);

} // namespace

StylePresenter::StylePresenter(StyleView& view, StyleEditorHost& host)
    : view_(view)
    , host_(host)
{
}

void StylePresenter::FormCreate()
{
    Guarded([&] {
        fonts_ = PageFontNames(view_.installedFonts());
        view_.showFonts(fonts_);
        bool loaded = true;
        if (host_.isNewStyle()) {
            view_.setName("");
            selectFont(NewStyleFont);
            view_.setSize(NewStyleFontSize);
            LoadBuiltInElements(State());
        } else {
            loaded = loadForEdit();
        }
        // After a failed read the sample stays as built until an element is chosen.
        if (loaded)
            showElement(Background);
    });
}

bool StylePresenter::loadForEdit()
{
    view_.setCaption(EditStyleCaption);
    State().EditedStyleKey = StyleKey(host_.currentStyleIndex());
    StyleFields fields;
    bool loaded = false;
    // This guard is separate from FormCreate's, so a failed read ends here and the values read
    // before it still reach the view.
    Guarded([&] {
        LoadStyle(State().EditedStyleKey, fields, State());
        loaded = true;
    });
    // Set before applyFields, because selectFont names it as the absent face when the list lacks
    // the font.
    loadedFontName_ = fields.fontName;
    applyFields(fields);
    return loaded;
}

void StylePresenter::applyFields(const StyleFields& fields)
{
    view_.setName(fields.name);
    selectFont(fields.fontName);
    view_.setSize(fields.fontSize);
}

void StylePresenter::selectFont(const std::string& name)
{
    // The first match wins: with Arial and Tahoma listed, Tahoma gives 1. An empty or unlisted
    // name leaves -1.
    int position = -1;
    for (std::size_t i = 0; !name.empty() && i < fonts_.size() && position < 0; ++i) {
        if (SameFile(fonts_[i], name, true))
            position = static_cast<int>(i);
    }
    // A stored face that is not installed is kept; the list says which one.
    view_.selectFont(position, position < 0 ? loadedFontName_ : std::string());
}

StyleFields StylePresenter::readFields() const
{
    return {view_.name(), FontNameToStore(view_.shownFont(), loadedFontName_),
            FontSizeFromText(view_.sizeText())};
}

void StylePresenter::bBackClick(int tag)
{
    Guarded([&] { showElement(tag); });
}

// The tag serves as element and as array index without a range check, so it must be a valid
// element number.
void StylePresenter::showElement(int tag)
{
    EditorState& state = State();
    const auto element = static_cast<StyleElement>(tag);
    state.CurrentElement = element;
    const bool hasFlags = HasFontFlags(element);
    view_.enableFlags(hasFlags);
    view_.setSwatch(state.ElementColor[tag]);
    view_.setSampleBackground(state.ElementColor[Background]);
    // An empty font list leaves the sample's face as it was.
    if (const std::string face = view_.shownFont(); !face.empty())
        view_.setSampleFace(face);
    const FontFlags flags = hasFlags ? state.ElementFlags[tag] : FontFlags{};
    view_.checkFlags(flags);
    // Background shows the text in Identifier's colour, since in its own the text would vanish
    // into the sample's background.
    view_.setSampleText(state.ElementColor[hasFlags ? tag : Identifier], flags);
}

void StylePresenter::showCurrentElementAgain()
{
    showElement(Current());
}

std::int32_t StylePresenter::getColor(std::int32_t color)
{
    return view_.runColorDialog(color).value_or(color);
}

void StylePresenter::bColorClick()
{
    Guarded([&] {
        // A reference into the shared state, so the assignment itself keeps the choice; a
        // cancelled dialog returns the same colour.
        std::int32_t& color = State().ElementColor[Current()];
        color = getColor(color);
        view_.setSwatch(color);
        showCurrentElementAgain();
    });
}

void StylePresenter::cFlagClick(FontFlag flag)
{
    Guarded([&] {
        State().ElementFlags[Current()].set(flag, view_.isFlagChecked(flag));
        showCurrentElementAgain();
    });
}

void StylePresenter::cbFontChange()
{
    Guarded([&] { view_.setSampleFace(view_.shownFont()); });
}

void StylePresenter::bOkClick()
{
    Guarded([&] {
        if (view_.name().empty()) {
            ShowErrorBox(EmptyStyleNameMessage);
            return;
        }
        // A failure, a store changed by another window included, is reported
        // with the dialog still open and everything in it kept: OK again
        // stores it where the reloaded list now says.
        host_.storeStyle(readFields(), State());
        view_.closeDialog(true);
    });
}

// Nothing is rolled back: changed colours and flags stay in the shared state until a later opening
// loads over them.
void StylePresenter::bCancelClick()
{
    Guarded([&] { view_.closeDialog(false); });
}

bool StylePresenter::FormKeyDown(VirtualKey key, bool withModifiers)
{
    if (key == KeyEscape && !withModifiers) {
        bCancelClick();
        return true;
    }
    // Enter counts as used, with or without modifiers, though nothing is done for it.
    return key == KeyReturn;
}

} // namespace lanterna
