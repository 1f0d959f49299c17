#pragma once
// The colours all pictures share, so loads, states and buttons read as one set.
#include <QColor>

namespace assetgen::palette {

inline const QColor loadOn{46, 158, 62};        // green: the load is switched on
inline const QColor loadOff{240, 140, 0};       // orange: the load is off
inline const QColor stateStopped{150, 150, 150};
inline const QColor stateRunning{46, 158, 62};
inline const QColor statePaused{242, 194, 0};
inline const QColor stateScheduled{47, 111, 208};

inline const QColor buttonFace{240, 240, 240};  // button glyphs sit on this
inline const QColor panel{246, 243, 235};       // light ground of thermometer and warning

inline const QColor ink{32, 32, 32};
inline const QColor white{255, 255, 255};
inline const QColor playGreen{46, 158, 62};
inline const QColor playGreenDark{24, 100, 36};
inline const QColor stopRed{200, 48, 48};
inline const QColor stopRedDark{120, 26, 26};
inline const QColor pauseAmber{217, 164, 0};
inline const QColor pauseAmberDark{122, 92, 0};
inline const QColor navyBlue{47, 85, 151};
inline const QColor navyBlueDark{24, 44, 84};
inline const QColor flameRed{224, 64, 24};
inline const QColor flameYellow{255, 204, 51};
inline const QColor iceBlue{58, 154, 217};
inline const QColor iceBlueDark{20, 80, 130};
inline const QColor liquidRed{208, 24, 24};

} // namespace assetgen::palette
