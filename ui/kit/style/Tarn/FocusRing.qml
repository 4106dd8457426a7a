import QtQuick

// The keyboard and gamepad selection: a bright ring inside the control's edge, never thinner
// than three pixels, so it reads on a phone button as on a 4K one.
Rectangle {
    color: "transparent"
    border.color: palette.link
    border.width: Math.max(3, Math.round(Math.min(width, height) * 0.07))
}
