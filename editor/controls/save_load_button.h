// A preset or bank file button: at the press it shows its pressed image and runs its file
// operation (a dialog, then the file), and springs back at the release. Its pointer-over image
// shows while the pointer rests on it. The film strip holds four images: normal, pointer over,
// pressed, unused.
#pragma once

#include "toolkit/controls/kick_button.h"

class CPresetSystemListener;

enum class FileOperation : std::int32_t { kLoadBank = 0, kSaveBank, kLoadPreset, kSavePreset };

class CSaveLoadButton : public toolkit::CKickButton {
public:
    CSaveLoadButton(const toolkit::CRect& size, CPresetSystemListener* listener, std::int32_t tag,
                    FileOperation kind, toolkit::CBitmap* filmStrip);

    void setHighlight(bool on);

protected:
    void drawControl(toolkit::CDrawContext* context) override;
    void onPress(toolkit::CDrawContext* context, const toolkit::CPoint& where,
                 std::int32_t buttons) override;
    void beginTracking(toolkit::CDrawContext* context, const toolkit::CPoint& where,
                       std::int32_t buttons) override;
    // The button stays pressed until the release, wherever the pointer goes.
    bool trackTo(toolkit::CDrawContext* context, const toolkit::CPoint& where,
                 std::int32_t held) override;
    void endTracking(toolkit::CDrawContext* context) override;

private:
    CPresetSystemListener* presetListener_;
    FileOperation kind_;
    bool highlighted_ = false;
};
