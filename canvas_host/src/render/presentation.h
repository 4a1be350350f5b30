// Presentation of canvas frames: the repaint that keeps a resized window
// filled, and the layered present of translucent windows.
#pragma once

#include "registry/window_registry.h"

namespace orvo {

// Clears and presents the canvas at its new size (twice, so both buffers hold it).
void repaint_after_resize(window_record& record);

void present_layered_frame(window_record& record);

}  // namespace orvo
