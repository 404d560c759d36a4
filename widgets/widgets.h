#pragma once
// Small controls and helpers the windows share: the bevelled panel, the file
// list with its 16-pixel rows, naming a child and centring a window.

#include <QFrame>
#include <QListWidget>
#include <QStringList>
#include <QStyledItemDelegate>

class QMimeData;

namespace lanterna {

// `control`, named `name` so that tests can find it.
template <class W>
W* Named(W* control, const char* name)
{
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

// Moves `window`, frame and all, to the centre of its screen's free area.
void CentreOnScreen(QWidget& window);

// A panel framed by a raised outer and a lowered inner bevel, 2 pixels in all.
class TBevelPanel : public QFrame {
    Q_OBJECT
public:
    explicit TBevelPanel(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// Rows of 16 pixels: the text on one line, 2 pixels in from the left and
// centred vertically, highlighted when selected, the focus mark on the
// current row. A text too long for the row loses its middle, so a path keeps
// its file name.
class TFileRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    static constexpr int RowHeight = 16;
    static constexpr int TextIndent = 2;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

    // What a row `rowWidth` pixels wide shows of `text` in `font`.
    static QString ShownText(const QString& text, const QFont& font, int rowWidth);
};

// The local paths among dropped data (files and folders); empty when there
// are none, so the drop is refused.
QStringList DroppedLocalPaths(const QMimeData* data);

// The file list: several entries selectable with Shift and Ctrl. Reports a
// click on it, and every move of the current entry by the user (keyboard,
// dragging over the rows), as one signal, the way the list's click event
// does; a click that also moves the current entry is reported once. Files and folders dropped on
// it from a file manager are reported, not added: the window decides.
class TFileList : public QListWidget {
    Q_OBJECT
public:
    explicit TFileList(QWidget* parent = nullptr);

signals:
    void clickedOrMoved();
    void pathsDropped(const QStringList& paths);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void reportMove();

    bool pressing_ = false;
};

} // namespace lanterna
