// Not a test: draws the style editor, the about box and the progress window
// of a long conversion into PNG files for
// docs/. Run under a display, e.g.
//   xvfb-run -a lanterna_dialog_screenshots docs
// It works on a private hive, so the user's styles are never shown or touched.
#include "widgets/about.h"
#include "widgets/fonts.h"
#include "common/privatehive.h"
#include "shell/convertaction.h"
#include "styles/store.h"
#include "widgets/progress.h"
#include "widgets/stylewindow.h"

#include <QApplication>
#include <QDir>
#include <QTest>
#include <QWidget>

#include <cstdio>

namespace {

class EditHost : public lanterna::StyleEditorHost {
public:
    bool isNewStyle() const override { return false; }
    std::int32_t currentStyleIndex() const override { return 0; }
    void storeStyle(const lanterna::StyleFields&, lanterna::EditorState&) override { }
};

bool Save(QWidget& window, const QString& path)
{
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return false;
    return window.grab().save(path, "PNG");
}

} // namespace

int main(int argc, char** argv)
{
    lanterna::test::PrivateHive hive;
    QApplication app(argc, argv);
    QApplication::setApplicationName("Lanterna");
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    lanterna::InstallFontStandIns();
    lanterna::EnsureStyleStore();
    const QDir folder(QString::fromLocal8Bit(argv[1]));

    EditHost host;
    lanterna::TfSty editor(host, nullptr);
    // The Comment element shows the flag boxes and an italic sample.
    QTest::mouseClick(editor.findChild<QWidget*>("bComment"), Qt::LeftButton);
    lanterna::TfAbout about(nullptr);
    // A Convert All of the Free Pascal tree, a third of the way.
    lanterna::TfProgress progress(nullptr, [] {});
    progress.showProgress(QString::fromStdString(lanterna::ProgressText(1734, 4894, false)), 1734,
                          4894, true);
    const bool saved = Save(editor, folder.filePath("style-editor.png"))
                       && Save(about, folder.filePath("about-box.png"))
                       && Save(progress, folder.filePath("progress-window.png"));
    if (!saved)
        std::fprintf(stderr, "could not draw the dialogs into %s\n", argv[1]);
    return saved ? 0 : 1;
}
