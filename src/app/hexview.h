// SPDX-License-Identifier: MIT
#pragma once
// Bytes as hex rows: address, 16 bytes, characters. Only the rows in view
// are made and painted, so a 64 KiB file scrolls as lightly as a sector.

#include <QAbstractScrollArea>
#include <QByteArray>
#include <QFont>

namespace quillvane::app {

// The desktop's fixed-pitch font, or the first fixed-pitch family installed
// when the desktop's does not keep letters in columns.
QFont fixedPitchFont();

class HexView : public QAbstractScrollArea
{
    Q_OBJECT
  public:
    explicit HexView(QWidget* parent = nullptr);

    // Shows `data` with addresses counting from `baseAddress`; back at the top.
    void setData(const QByteArray& data, int baseAddress);
    const QByteArray& data() const { return m_data; }
    int baseAddress() const { return m_baseAddress; }

    int rowCount() const;
    // The row at the top of the viewport.
    int topRow() const;
    void setTopRow(int row);
    // Row `row` as painted: what hexRow makes of it.
    QString rowText(int row) const;
    int lineHeight() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void updateScrollBars();

    QByteArray m_data;
    int m_baseAddress = 0;
    int m_rowChars = 0; // characters of the widest row
};

} // namespace quillvane::app
