#pragma once

#include <QColor>

// Row colours are kept as the Windows values the settings and rules name them
// by: 0x00BBGGRR, red in the low byte.
inline QColor CouleurBGR(quint32 bgr) {
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

namespace CouleurGrille {
constexpr quint32 Blanc = 0xFFFFFF;
constexpr quint32 Jaune = 0x00FFFF;
constexpr quint32 Rouge = 0x0000FF;
constexpr quint32 RougeClair = 0x8080FF;
constexpr quint32 Orange = 0x0080FF;
} // namespace CouleurGrille
