/*
 * Puts a wrapper around the window procedure of the owning form and writes the limits into the
 * track sizes of WM_GETMINMAXINFO. ReadProperty fills the limits, and the wrapper reads them at
 * each such message, so a later change counts from the next one. The destructor restores the
 * procedure found at construction, so a wrapper added after this one must be removed before it.
 */
#include "platform/ac/acFormSizeRestrictions.h"

#include <windows.h>

#include "platform/vcl/Forms.h"

namespace {

// The outer size a limit asks for, given what the frame takes from the outer size.
LONG OuterLimit(const TacFormSizeRestrictions::TLimit& Limit, LONG FrameSize, LONG Current) {
    if (Limit.Value == 0)
        return Current;
    // With a frame of 16, a client width of 300 gives an outer limit of 316, while an outer width
    // of 300 stays 300.
    return Limit.Client ? Limit.Value + FrameSize : Limit.Value;
}

} // namespace

TacFormSizeRestrictions::TacFormSizeRestrictions(TComponent* AOwner) : TComponent(AOwner) {
    FForm = dynamic_cast<TCustomForm*>(AOwner);
    // Under an owner that is not a form the limits are still read but have no effect.
    if (!FForm)
        return;
    auto Previous = FForm->WindowProc;
    FForm->WindowProc = [this, Previous](UINT Msg, WPARAM WParam, LPARAM LParam) -> LRESULT {
        // The window answers first; the limits then replace its track sizes.
        const LRESULT Result = Previous(Msg, WParam, LParam);
        // Windows also sends this message while the window is being created, when there is no
        // handle yet to measure.
        if (Msg == WM_GETMINMAXINFO && FForm->HandleAllocated()) {
            auto* Info = reinterpret_cast<MINMAXINFO*>(LParam);
            RECT Outer, Client;
            GetWindowRect(FForm->Handle(), &Outer);
            GetClientRect(FForm->Handle(), &Client);
            // A client rectangle starts at 0,0, so its right and bottom are its width and height.
            const LONG FrameX = (Outer.right - Outer.left) - Client.right;
            const LONG FrameY = (Outer.bottom - Outer.top) - Client.bottom;
            Info->ptMinTrackSize.x = OuterLimit(MinWidth, FrameX, Info->ptMinTrackSize.x);
            Info->ptMinTrackSize.y = OuterLimit(MinHeight, FrameY, Info->ptMinTrackSize.y);
            Info->ptMaxTrackSize.x = OuterLimit(MaxWidth, FrameX, Info->ptMaxTrackSize.x);
            Info->ptMaxTrackSize.y = OuterLimit(MaxHeight, FrameY, Info->ptMaxTrackSize.y);
        }
        return Result;
    };
    FPrevious = Previous;
}

TacFormSizeRestrictions::~TacFormSizeRestrictions() {
    // The wrapper holds a pointer to this component and must not be called after it is gone.
    if (FForm)
        FForm->WindowProc = FPrevious;
}

bool TacFormSizeRestrictions::ReadProperty(const Text& Name, const TDfmValue& Value, TReader& Reader) {
    struct TLimitName {
        const char* Outer;
        const char* Client;
        TLimit TacFormSizeRestrictions::*Limit;
    };
    static const TLimitName Names[] = {
        {"MinWidth", "MinClientWidth", &TacFormSizeRestrictions::MinWidth},
        {"MaxWidth", "MaxClientWidth", &TacFormSizeRestrictions::MaxWidth},
        {"MinHeight", "MinClientHeight", &TacFormSizeRestrictions::MinHeight},
        {"MaxHeight", "MaxClientHeight", &TacFormSizeRestrictions::MaxHeight},
    };
    for (const auto& N : Names) {
        const bool Outer = Name == N.Outer;
        if (Outer || Name == N.Client) {
            const auto Size = DfmInteger(Value);
            // The range is that of the 16-bit Value: 65536 would be stored as 0, which means no
            // limit.
            if (Size < 0 || Size > 0xFFFF)
                throw EReadError("Invalid property value");
            this->*N.Limit = {static_cast<std::uint16_t>(Size), !Outer};
            return true;
        }
    }
    return TComponent::ReadProperty(Name, Value, Reader);
}
