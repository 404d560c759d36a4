/*
 * Draws a panel's double bevel and the fixed-height rows of a file list, and boils the list's
 * mouse, keyboard and drop events down to two signals. The list installs the row delegate on
 * itself, so row size and look come from there. Its three drag and drop handlers put the event's
 * data through the same path filter, so a drag is taken or refused by the rule that later decides
 * the drop.
 */
#include "widgets/widgets.h"

#include "widgets/edge.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QUrl>

namespace lanterna {

void CentreOnScreen(QWidget& window)
{
    const QScreen* where = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!where)
        return;
    // The frame's rectangle includes the title bar, and move() places the frame too, so its top
    // left corner can be passed on unchanged.
    QRect frame = window.frameGeometry();
    frame.moveCenter(where->availableGeometry().center());
    window.move(frame.topLeft());
}

TBevelPanel::TBevelPanel(QWidget* parent)
    : QFrame(parent)
{
    setFrameStyle(QFrame::NoFrame);
    // Two pixels a side, as wide as the two bevels of paintEvent, so that a layout's children do
    // not cover them.
    setContentsMargins(2, 2, 2, 2);
}

void TBevelPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPalette& pal = palette();
    const QRect outer = rect();
    DrawEdge(painter, outer, pal.color(QPalette::Light), pal.color(QPalette::Dark));
    DrawEdge(painter, outer.adjusted(1, 1, -1, -1), pal.color(QPalette::Dark),
             pal.color(QPalette::Light));
}

QSize TFileRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return {QStyledItemDelegate::sizeHint(option, index).width(), RowHeight};
}

QString TFileRowDelegate::ShownText(const QString& text, const QFont& font, int rowWidth)
{
    // The indent comes off the width first: a row 100 pixels wide leaves 98 for the text. paint()
    // shifts its text box by the same constant.
    return QFontMetrics(font).elidedText(text, Qt::ElideMiddle, rowWidth - TextIndent);
}

void TFileRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const
{
    const QPalette& pal = option.palette;
    const bool selected = option.state & QStyle::State_Selected;
    painter->save();
    if (selected)
        painter->fillRect(option.rect, pal.color(QPalette::Highlight));
    painter->setFont(option.font);
    painter->setPen(pal.color(selected ? QPalette::HighlightedText : QPalette::Text));
    const QRect textBox = option.rect.adjusted(TextIndent, 0, 0, 0);
    painter->drawText(
        textBox, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
        ShownText(index.data(Qt::DisplayRole).toString(), option.font, option.rect.width()));
    if (option.state & QStyle::State_HasFocus) {
        painter->setPen(QPen(pal.color(QPalette::WindowText), 1, Qt::DotLine));
        // A one-pixel pen draws the right and bottom lines just outside the rectangle given, so
        // one pixel less keeps the mark inside the row.
        painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
    }
    painter->restore();
}

TFileList::TFileList(QWidget* parent)
    : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setUniformItemSizes(true);
    setItemDelegate(new TFileRowDelegate(this));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAcceptDrops(true);
    // Drops come from outside only; entries are never dragged about.
    setDragDropMode(QAbstractItemView::DropOnly);
    connect(this, &QListWidget::currentRowChanged, this, &TFileList::reportMove);
}

void TFileList::mousePressEvent(QMouseEvent* event)
{
    // The base class may change the current row during the press, which calls reportMove(). The
    // flag keeps that call silent, and the one signal goes out afterwards, when the selection is
    // up to date.
    pressing_ = true;
    QListWidget::mousePressEvent(event);
    pressing_ = false;
    emit clickedOrMoved();
}

void TFileList::reportMove()
{
    if (!pressing_)
        emit clickedOrMoved();
}

QStringList DroppedLocalPaths(const QMimeData* data)
{
    QStringList paths;
    if (!data || !data->hasUrls())
        return paths;
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile())
            paths << url.toLocalFile();
    }
    return paths;
}

void TFileList::dragEnterEvent(QDragEnterEvent* event)
{
    if (DroppedLocalPaths(event->mimeData()).isEmpty())
        return event->ignore();
    event->acceptProposedAction();
}

void TFileList::dragMoveEvent(QDragMoveEvent* event)
{
    if (DroppedLocalPaths(event->mimeData()).isEmpty())
        return event->ignore();
    event->acceptProposedAction();
}

void TFileList::dropEvent(QDropEvent* event)
{
    const QStringList paths = DroppedLocalPaths(event->mimeData());
    if (paths.isEmpty())
        return event->ignore();
    event->acceptProposedAction();
    emit pathsDropped(paths);
}

} // namespace lanterna
