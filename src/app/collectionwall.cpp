// SPDX-License-Identifier: MIT
#include "app/collectionwall.h"

#include "app/wallmodel.h"

#include <QApplication>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

namespace quillvane::app {

namespace {

constexpr int Pad = 6;   // around the picture and under the text
constexpr int Gap = 4;   // between the picture and the text
constexpr int Lines = 2; // the image's name, what was found

} // namespace

WallDelegate::WallDelegate(int pictureSize, QObject* parent)
    : QStyledItemDelegate(parent), m_size(pictureSize)
{
}

QSize WallDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return {m_size + 2 * Pad,
            Pad + m_size * 3 / 4 + Gap + Lines * option.fontMetrics.height() + Pad};
}

QRect WallDelegate::pictureBox(const QRect& cell) const
{
    return {cell.left() + (cell.width() - m_size) / 2, cell.top() + Pad, m_size, m_size * 3 / 4};
}

QColor WallDelegate::placeholderColor(const QPalette& palette)
{
    return palette.color(QPalette::Mid);
}

void WallDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    // The cell's background and selection as the style draws them; the
    // picture and the two lines of text are drawn here.
    opt.text.clear();
    opt.icon = QIcon();
    opt.features &= ~QStyleOptionViewItem::HasDecoration;
    opt.showDecorationSelected = true; // the whole cell marked, not a text it lacks
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, widget);

    painter->save();
    const QRect box = pictureBox(option.rect);
    const QImage picture = index.data(Qt::DecorationRole).value<QImage>();
    if (picture.isNull()) {
        painter->fillRect(box, placeholderColor(option.palette));
    } else {
        // Fitted into the box, its aspect kept; never enlarged here (the
        // picture is made for this size).
        QSize fitted = picture.size();
        if (fitted.width() > box.width() || fitted.height() > box.height())
            fitted.scale(box.size(), Qt::KeepAspectRatio);
        const QRect at(box.left() + (box.width() - fitted.width()) / 2,
                       box.top() + (box.height() - fitted.height()) / 2, fitted.width(),
                       fitted.height());
        painter->drawImage(at, picture);
        // A white map on a white view still shows where it ends.
        painter->setPen(option.palette.color(QPalette::Mid));
        painter->drawRect(at.adjusted(-1, -1, 0, 0));
    }

    const bool selected = option.state & QStyle::State_Selected;
    painter->setPen(option.palette.color(option.state & QStyle::State_Enabled ? QPalette::Normal
                                                                              : QPalette::Disabled,
                                         selected ? QPalette::HighlightedText : QPalette::Text));
    const QFontMetrics& fm = option.fontMetrics;
    const int width = option.rect.width() - 2 * Pad;
    QRect line(option.rect.left() + Pad, box.bottom() + 1 + Gap, width, fm.height());
    const QString texts[Lines] = {index.data(Qt::DisplayRole).toString(),
                                  index.data(WallModel::FoundRole).toString()};
    for (const QString& text : texts) {
        painter->drawText(line, Qt::AlignHCenter | Qt::AlignVCenter,
                          fm.elidedText(text, Qt::ElideMiddle, width));
        line.translate(0, fm.height());
    }
    painter->restore();

    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(option);
        focus.backgroundColor =
            option.palette.color(selected ? QPalette::Highlight : QPalette::Base);
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
    }
}

CollectionWall::CollectionWall(WallModel* model, int pictureSize, QWidget* parent)
    : QListView(parent), m_model(model), m_delegate(new WallDelegate(pictureSize, this)),
      m_ask(new QTimer(this))
{
    setObjectName(QStringLiteral("collectionWall"));
    setViewMode(QListView::IconMode);
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setWrapping(true);
    setUniformItemSizes(true);
    setSpacing(4);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragEnabled(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setItemDelegate(m_delegate);
    setModel(model);
    model->pictures().setSize(pictureSize);

    // Asked once the layout has settled, however many changes came at once.
    m_ask->setSingleShot(true);
    m_ask->setInterval(0);
    connect(m_ask, &QTimer::timeout, this, &CollectionWall::ask);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &CollectionWall::askSoon);
    connect(model, &QAbstractItemModel::modelReset, this, &CollectionWall::askSoon);
    connect(model, &QAbstractItemModel::rowsInserted, this, &CollectionWall::askSoon);
    connect(model, &WallModel::picturesForgotten, this, &CollectionWall::askSoon);
}

QVector<int> CollectionWall::rowsToPicture() const
{
    const int n = m_model->rowCount();
    QVector<int> rows;
    if (n == 0)
        return rows;
    const QRect area = viewport()->rect();
    // Cells are laid out row by row, top to bottom: the first reaching into
    // view, and the first below it, by halving.
    const auto firstRow = [&](auto&& past) {
        int lo = 0, hi = n;
        while (lo < hi) {
            const int mid = lo + (hi - lo) / 2;
            if (past(visualRect(m_model->index(mid))))
                lo = mid + 1;
            else
                hi = mid;
        }
        return lo;
    };
    const int first = firstRow([&](const QRect& r) { return r.bottom() < area.top(); });
    const int end = firstRow([&](const QRect& r) { return r.top() <= area.bottom(); });
    const int inView = std::max(1, end - first);
    for (int row = first; row < end; ++row)
        rows.append(row);
    for (int row = end; row < std::min(n, end + inView); ++row)
        rows.append(row);
    for (int row = first - 1; row >= std::max(0, first - inView / 2); --row)
        rows.append(row);
    return rows;
}

void CollectionWall::askSoon()
{
    if (isVisible())
        m_ask->start();
}

void CollectionWall::ask()
{
    if (isVisible())
        m_model->wantPictures(rowsToPicture());
}

void CollectionWall::showEvent(QShowEvent* event)
{
    QListView::showEvent(event);
    askSoon();
}

void CollectionWall::hideEvent(QHideEvent* event)
{
    QListView::hideEvent(event);
    m_ask->stop();
    m_model->pictures().stop();
}

void CollectionWall::resizeEvent(QResizeEvent* event)
{
    QListView::resizeEvent(event);
    askSoon();
}

} // namespace quillvane::app
