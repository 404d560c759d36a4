#include "shell/styledrop.h"

#include "shell/guard.h"
#include "shell/mainpresenter.h"
#include "styles/styleshare.h"
#include "support/boxes.h"

#include <exception>

namespace lanterna {

std::string ReplaceStyleQuestion(const std::string& name, const std::string& path)
{
    return "A style called '" + name + "' is stored already. Replace it with the style of " + path
           + " ?";
}

void MainPresenter::cbDrop(const std::vector<std::string>& paths)
{
    // The style list does not change under a run, as its buttons do not.
    if (converting())
        return;
    Guarded([&] {
        for (const std::string& path : paths)
            importDroppedStyle(path);
    });
}

// A file that holds no style is told and passed over; the other files
// dropped with it are still imported.
void MainPresenter::importDroppedStyle(const std::string& path)
{
    Style style;
    try {
        style = ReadStyleFile(path);
    } catch (const std::exception& error) {
        ShowErrorBox(error.what());
        return;
    }
    const auto taken = FirstStyleNamed(style.name, styles_.names());
    if (taken) {
        if (AskYesNo(ReplaceStyleQuestion(style.name, path)) != BoxAnswer::Yes)
            return;
        changeStyles([&] { styles_.storeOver(*taken, style); });
    } else {
        if (!styles_.complete()) {
            ShowErrorBox(ListIncompleteMessage);
            return;
        }
        changeStyles([&] { styles_.storeAdded(style); });
    }
    changeStyle();
}

} // namespace lanterna
