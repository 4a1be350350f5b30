// The system's virtual key codes that the portable core names: the modifier
// keys, and the keys and mouse buttons the input queries know by name. The
// Windows build checks each against the system's own.
#pragma once

namespace orvo::virtual_key {

inline constexpr int left_button = 0x01;
inline constexpr int right_button = 0x02;
inline constexpr int middle_button = 0x04;
inline constexpr int tab = 0x09;
inline constexpr int enter = 0x0D;
inline constexpr int shift = 0x10;
inline constexpr int control = 0x11;
inline constexpr int alt = 0x12;
inline constexpr int escape = 0x1B;
inline constexpr int space = 0x20;
inline constexpr int page_up = 0x21;
inline constexpr int page_down = 0x22;
inline constexpr int end = 0x23;
inline constexpr int home = 0x24;
inline constexpr int left = 0x25;
inline constexpr int up = 0x26;
inline constexpr int right = 0x27;
inline constexpr int down = 0x28;
// F1 to F12 follow one another.
inline constexpr int f1 = 0x70;

}  // namespace orvo::virtual_key
