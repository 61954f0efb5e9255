// ControlPaint: drawing helpers that the leaf controls share.
#pragma once

#include "platform/vcl/Controls.h"

// Paints the background of Control's parent into DC, which draws Control's client area: for a control whose
// parent shows through it. Drawing stays inside Control's client rectangle even on a DC clipped to the
// parent (STATIC windows draw on such DCs).
void PaintParentBackground(TControl* Control, HDC DC);
