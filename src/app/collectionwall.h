// SPDX-License-Identifier: MIT
#pragma once
// The collection window's wall: its results as a grid of the disks'
// pictures, each with the image's name and what was found on it under it.
// While shown it asks its WallModel for the pictures of the rows in view
// and of about a screenful beyond; hidden, it asks for nothing.

#include <QListView>
#include <QStyledItemDelegate>

class QTimer;

namespace quillvane::app {

class WallModel;

class WallDelegate : public QStyledItemDelegate
{
    Q_OBJECT
  public:
    // `pictureSize`: the width of the pictures, which are drawn in a 4:3
    // box as the Spectrum's screen is.
    explicit WallDelegate(int pictureSize, QObject* parent = nullptr);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

    // Where the picture goes in a cell.
    QRect pictureBox(const QRect& cell) const;
    // The colour the box is filled with until the picture comes.
    static QColor placeholderColor(const QPalette& palette);

  private:
    int m_size;
};

class CollectionWall : public QListView
{
    Q_OBJECT
  public:
    explicit CollectionWall(WallModel* model, int pictureSize, QWidget* parent = nullptr);

    // The rows whose pictures are wanted now, in the order asked: those in
    // view from the top, then a screenful below them, then half of one
    // above.
    QVector<int> rowsToPicture() const;

    WallDelegate* wallDelegate() const { return m_delegate; }

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void askSoon();
    void ask();

    WallModel* m_model;
    WallDelegate* m_delegate;
    QTimer* m_ask;
};

} // namespace quillvane::app
