#include "ui/ReadOnlyComboBox.h"

#include <QKeyEvent>
#include <QPainter>
#include <QWheelEvent>

namespace lanescope::ui {

ReadOnlyComboBox::ReadOnlyComboBox(QWidget* parent)
    : QComboBox(parent)
    , FFocusPolicy(focusPolicy())
{
}

void ReadOnlyComboBox::setReadOnly(bool readOnly)
{
    if (readOnly == FReadOnly)
        return;
    FReadOnly = readOnly;
    if (readOnly) {
        FFocusPolicy = focusPolicy();
        hidePopup();
        setFocusPolicy(Qt::NoFocus);
    } else {
        setFocusPolicy(FFocusPolicy);
    }
    update();
}

void ReadOnlyComboBox::showPopup()
{
    if (!FReadOnly)
        QComboBox::showPopup();
}

void ReadOnlyComboBox::paintEvent(QPaintEvent* event)
{
    if (!FReadOnly) {
        QComboBox::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(rect().adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft, currentText());
}

void ReadOnlyComboBox::keyPressEvent(QKeyEvent* event)
{
    if (FReadOnly)
        event->ignore();
    else
        QComboBox::keyPressEvent(event);
}

void ReadOnlyComboBox::wheelEvent(QWheelEvent* event)
{
    if (FReadOnly)
        event->ignore();
    else
        QComboBox::wheelEvent(event);
}

} // namespace lanescope::ui
