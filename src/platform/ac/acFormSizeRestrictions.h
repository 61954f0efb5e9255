// TacFormSizeRestrictions: the smallest and largest size its form may take, answered to WM_GETMINMAXINFO.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>

#include "platform/vcl/Classes.h"

class TCustomForm;

class TacFormSizeRestrictions : public TComponent {
public:
    explicit TacFormSizeRestrictions(TComponent* AOwner);
    ~TacFormSizeRestrictions() override;
    const char* ClassName() const override { return "TacFormSizeRestrictions"; }

    // One limit: 0 is none. A limit set as a client size counts the form's frame, title and menu bar in;
    // of the outer and the client form of one limit, the one set last holds.
    struct TLimit {
        std::uint16_t Value = 0;
        bool Client = false;
    };
    TLimit MinWidth, MaxWidth, MinHeight, MaxHeight;

    bool ReadProperty(const Text& Name, const TDfmValue& Value, TReader& Reader) override;

private:
    TCustomForm* FForm = nullptr;
    std::function<LRESULT(UINT, WPARAM, LPARAM)> FPrevious;
};
