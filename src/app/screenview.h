// SPDX-License-Identifier: MIT
#pragma once
// A Spectrum screen shown pixel for pixel at a whole zoom, both FLASH
// phases made once per zoom so blinking only swaps pictures.

#include <QByteArray>
#include <QImage>
#include <QWidget>

namespace quillvane::app {

// The screen in the first 6912 bytes of `data`, enlarged `zoom` times
// (1..4), FLASH cells in their stored phase or, with `flashInverted`, the
// other one.
QImage screenImage(const QByteArray& data, bool flashInverted, int zoom);

class ScreenView : public QWidget
{
    Q_OBJECT
  public:
    explicit ScreenView(QWidget* parent = nullptr);

    void setScreen(const QByteArray& data);
    void setZoom(int zoom);
    int zoom() const { return m_zoom; }
    void setFlashInverted(bool inverted);
    bool flashInverted() const { return m_flashInverted; }
    // The picture on show.
    const QImage& picture() const { return m_phases[m_flashInverted ? 1 : 0]; }

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void rebuild();

    QByteArray m_data;
    int m_zoom = 1;
    bool m_flashInverted = false;
    QImage m_phases[2];
};

} // namespace quillvane::app
