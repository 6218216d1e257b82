/*
 * Drives the fixture's fresh effect through its dispatcher and checks each answer and side effect.
 * Table-driven cases cover three groups: opcodes that need no buffer, opcodes that fill a host
 * buffer, and opcodes given a null buffer. Focused tests cover program selection, closing,
 * sample-rate handling, the accumulating process entry and key routing to an editor. Each test
 * starts from a new EffectTest, so recorded host calls and parameter state never carry over from
 * another test.
 */
#include "effect_fixture.h"

#include <cmath>
#include <limits>
#include <vector>

namespace {

// One dispatcher call and its expected return. The table passes only opcode, index and value, so
// the pointer and float arguments take the dispatch helper's defaults.
struct OpcodeCase {
    VstInt32 opcode;
    VstInt32 index;
    VstIntPtr value;
    // The return value the effect must give, compared exactly.
    VstIntPtr expected;
};

// Every opcode whose answer needs no buffer, with the answer of an effect that has no editor.
const std::vector<OpcodeCase> kAnswers = {
    {effOpen, 0, 0, 0},
    {effSetProgram, 0, 0, 0},
    {effGetProgram, 0, 0, 0},
    {effSetSampleRate, 0, 0, 0},
    {effSetBlockSize, 0, 512, 0},
    {effMainsChanged, 0, 1, 0},
    {effMainsChanged, 0, 0, 0},
    {effEditOpen, 0, 0, 0},
    {effEditClose, 0, 0, 0},
    {effEditIdle, 0, 0, 0},
    {effIdentify, 0, 0, 0x4E764566},
    {effProcessEvents, 0, 0, 0},
    {effCanBeAutomated, 0, 0, 1},
    {effCanBeAutomated, 12, 0, 1},
    {effCanBeAutomated, -1, 0, 1},
    {effGetPlugCategory, 0, 0, 4},
    {effOfflineNotify, 0, 0, 0},
    {effOfflinePrepare, 0, 0, 0},
    {effOfflineRun, 0, 0, 0},
    {effProcessVarIo, 0, 0, 0},
    {effSetBypass, 0, 1, 0},
    {effGetVendorVersion, 0, 0, 1100},
    {effVendorSpecific, 1, 2, 0},
    {effGetTailSize, 0, 0, 0},
    {effGetParameterProperties, 0, 0, 0},
    {effGetVstVersion, 0, 0, 2400},
    {effEditKeyDown, 'a', 0, 0},
    {effEditKeyUp, 'a', 0, 0},
    {effSetEditKnobMode, 0, 2, 1},
    {effGetMidiProgramName, 0, 0, 0},
    {effGetCurrentMidiProgram, 0, 0, -1},
    {effGetMidiProgramCategory, 0, 0, 0},
    {effHasMidiProgramsChanged, 0, 0, 0},
    {effGetMidiKeyName, 0, 0, 0},
    {effBeginSetProgram, 0, 0, 0},
    {effEndSetProgram, 0, 0, 0},
    {effShellGetNextPlugin, 0, 0, 0},
    {effStartProcess, 0, 0, 0},
    {effStopProcess, 0, 0, 0},
    {effSetTotalSampleToProcess, 0, 4096, 4096},
    {effSetPanLaw, 0, 0, 0},
    {effBeginLoadBank, 0, 0, 0},
    {effBeginLoadProgram, 0, 0, 0},
    {effSetProcessPrecision, 0, 1, 0},
    {effGetNumMidiInputChannels, 0, 0, 0},
    {effGetNumMidiOutputChannels, 0, 0, 0},
    // Not handled at either level.
    {effGetVu, 0, 0, 0},
    {effEditDraw, 0, 0, 0},
    {effEditMouse, 0, 0, 0},
    {effEditKey, 0, 0, 0},
    {effEditTop, 0, 0, 0},
    {effEditSleep, 0, 0, 0},
    {effGetNumProgramCategories, 0, 0, 0},
    {effCopyProgram, 0, 0, 0},
    {effConnectInput, 0, 0, 0},
    {effConnectOutput, 0, 0, 0},
    {effGetCurrentPosition, 0, 0, 0},
    {effGetDestinationBuffer, 0, 0, 0},
    {effSetBlockSizeAndSampleRate, 0, 0, 0},
    {effGetErrorText, 0, 0, 0},
    {effIdle, 0, 0, 0},
    {effGetIcon, 0, 0, 0},
    {effSetViewPosition, 0, 0, 0},
    {effKeysRequired, 0, 0, 0},
    // Beyond the table.
    {80, 0, 0, 0},
    {1000, 0, 0, 0},
    {-1, 0, 0, 0},
};

using DispatcherTest = EffectTest;

// EXPECT_EQ does not stop the loop, so every row is checked even after one fails, and the streamed
// opcode names the failing row.
TEST_F(DispatcherTest, AnswersEveryOpcodeOfTheTable) {
    for (const OpcodeCase& c : kAnswers) {
        EXPECT_EQ(dispatch(c.opcode, c.index, c.value), c.expected) << "opcode " << c.opcode;
    }
}

// Opcodes that fill a host buffer, with their answers.
const std::vector<OpcodeCase> kBufferAnswers = {
    {effGetProgramName, 0, 0, 0},
    {effGetParamLabel, 0, 0, 0},
    {effGetParamDisplay, 0, 0, 0},
    {effGetParamName, 0, 0, 0},
    {effGetProgramNameIndexed, 0, 7, 1},
    {effGetProgramNameIndexed, 1, 0, 0},
    {effGetEffectName, 0, 0, 1},
    {effGetVendorString, 0, 0, 1},
    {effGetProductString, 0, 0, 1},
    {effString2Parameter, 0, 0, 0},
    {effEditGetRect, 0, 0, 1},
    {effGetChunk, 0, 0, 0},
    {effSetChunk, 0, 4, 0},
};

// Each row gets a fresh 256-byte buffer holding "x", so nothing one opcode writes can reach the
// next. Only the return value is compared, not the buffer contents.
TEST_F(DispatcherTest, AnswersBufferOpcodes) {
    for (const OpcodeCase& c : kBufferAnswers) {
        char buffer[256] = "x";
        EXPECT_EQ(dispatch(c.opcode, c.index, c.value, buffer), c.expected)
            << "opcode " << c.opcode;
    }
}

// Every opcode here reads or writes through the host pointer, and each must answer 0 when it is
// null. The final check shows the program name is still "Current" afterwards, so effSetProgramName
// with null left it alone.
TEST_F(DispatcherTest, NullBuffersAnswerZeroAndTouchNothing) {
    for (VstInt32 opcode :
         {effSetProgramName, effGetProgramName, effGetParamLabel, effGetParamDisplay,
          effGetParamName, effEditGetRect, effGetChunk, effSetChunk, effGetProgramNameIndexed,
          effGetInputProperties, effGetOutputProperties, effSetSpeakerArrangement, effGetEffectName,
          effGetVendorString, effGetProductString, effCanDo, effGetSpeakerArrangement}) {
        EXPECT_EQ(dispatch(opcode, 0, 0, nullptr), 0) << "opcode " << opcode;
    }
    EXPECT_EQ(text(effGetProgramName), "Current");
}

// Uses the accumulating process entry rather than processReplacing. Outputs prefilled with 9 and 8
// must keep those values in every sample.
TEST_F(DispatcherTest, ProcessEntryLeavesOutputsUntouched) {
    float in[2][4] = {{1, 2, 3, 4}, {5, 6, 7, 8}};
    float out[2][4] = {{9, 9, 9, 9}, {8, 8, 8, 8}};
    float* inputs[] = {in[0], in[1]};
    float* outputs[] = {out[0], out[1]};
    // Resume first, so the check runs in the processing state rather than while suspended.
    dispatch(effMainsChanged, 0, 1);
    record->process(record, inputs, outputs, 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(out[0][i], 9);
        EXPECT_EQ(out[1][i], 8);
    }
}

// Program 0 is edited directly, bypassing the effect's setParameter, so the live value (1.0) and
// the stored one (0.0) differ. Indices 1 and -1 must leave the live value at 1.0, while index 0
// re-applies the stored 0.0.
TEST_F(DispatcherTest, SetProgramOnlyAcceptsProgramZero) {
    set(kRatio, 1.0f);
    effect().program(0).setParameter(kRatio, 0.0f);
    dispatch(effSetProgram, 0, 1);
    dispatch(effSetProgram, 0, -1);
    EXPECT_EQ(get(kRatio), 1.0f);
    // Drop the calls recorded so far, so only what effSetProgram 0 sends is checked below.
    host.calls.clear();
    dispatch(effSetProgram, 0, 0);
    EXPECT_EQ(get(kRatio), 0.0f);
    EXPECT_TRUE(host.notifications().empty()) << "re-applying sends no automation";
    // The store's current index is still 0 after re-applying.
    EXPECT_EQ(effect().getCurrentProgramIndex(), 0);
}

// effClose must answer 1, and the record is then cleared in the fixture.
TEST_F(DispatcherTest, CloseAnswersOne) {
    EXPECT_EQ(dispatch(effClose), 1);
    record = nullptr;
}

// Rate and block size are read back with no resume in between, and initialDelay must still be zero
// after the rate change.
TEST_F(DispatcherTest, SampleRateIsStoredAndTakenAtResume) {
    dispatch(effSetSampleRate, 0, 0, nullptr, 48000.0f);
    EXPECT_EQ(effect().getSampleRate(), 48000.0f);
    EXPECT_EQ(record->initialDelay, 0);
    dispatch(effSetBlockSize, 0, 256);
    EXPECT_EQ(effect().getBlockSize(), 256);
}

// A rate that is no number, none at all or beyond what the engine is designed for is ignored: the
// last good rate stays, and a loud sine through the compressor stays a finite signal.
TEST_F(DispatcherTest, UnsupportedSampleRatesAreIgnored) {
    // 48000 is the last good rate, and every rejected value below must leave it in place.
    dispatch(effSetSampleRate, 0, 0, nullptr, 48000.0f);
    // The cases are not a number, zero, a negative rate, an extreme 1e12, and infinity.
    for (const float rate : {std::numeric_limits<float>::quiet_NaN(), 0.0f, -44100.0f, 1e12f,
                             std::numeric_limits<float>::infinity()}) {
        // Tags any failure with the rate being tried.
        SCOPED_TRACE(rate);
        dispatch(effSetSampleRate, 0, 0, nullptr, rate);
        EXPECT_EQ(effect().getSampleRate(), 48000.0f);
        // Resuming and processing after each rejected rate checks that the engine still runs at
        // the kept rate.
        dispatch(effMainsChanged, 0, 1);
        std::vector<float> left(4096);
        std::vector<float> right(4096);
        for (std::size_t i = 0; i < left.size(); ++i) {
            // A sine of amplitude 0.9 advancing 0.05 radians per frame, about 126 frames per
            // cycle, so 4096 frames hold roughly 32 cycles of a loud signal.
            left[i] = right[i] = static_cast<float>(0.9 * std::sin(0.05 * static_cast<double>(i)));
        }
        float* inputs[] = {left.data(), right.data()};
        // Outputs alias the inputs, so processing is in place and the same buffers are checked
        // afterwards.
        float* outputs[] = {left.data(), right.data()};
        record->processReplacing(record, inputs, outputs, static_cast<VstInt32>(left.size()));
        // Suspend before the next rate, so each case starts from its own resume.
        dispatch(effMainsChanged, 0, 0);
        for (std::size_t i = 0; i < left.size(); ++i) {
            // ASSERT stops at the first non-finite frame, so a bad rate reports one frame rather
            // than thousands.
            ASSERT_TRUE(std::isfinite(left[i]) && std::isfinite(right[i])) << "frame " << i;
        }
    }
}

// An editor that only remembers the last key given to onKeyDown and answers true. This lets the
// test see how the dispatcher packs effEditKeyDown arguments into a VstKeyCode.
class KeyRecorder : public AEffEditor {
public:
    using AEffEditor::AEffEditor;
    bool onKeyDown(VstKeyCode& key) override {
        last = key;
        return true;
    }
    // Zero-initialised, so a key that never arrives leaves character, virt and modifier at zero.
    VstKeyCode last{};
};

TEST_F(DispatcherTest, EditorOpcodesReachAnEditorWithTheKeyRecord) {
    auto editor = std::make_unique<KeyRecorder>(&effect());
    KeyRecorder* keys = editor.get();
    // Installing the editor must also set effFlagsHasEditor on the record.
    effect().setEditor(std::move(editor));
    EXPECT_EQ(record->flags & effFlagsHasEditor, effFlagsHasEditor);
    // Index 'q' becomes character. Value 0x1204 gives virt 0x04, its low byte. Opt 2.9 becomes
    // modifier 2, with the fraction dropped. The answer 1 is the editor's true.
    EXPECT_EQ(dispatch(effEditKeyDown, 'q', 0x1204, nullptr, 2.9f), 1);
    EXPECT_EQ(keys->last.character, 'q');
    EXPECT_EQ(keys->last.virt, 0x04);
    EXPECT_EQ(keys->last.modifier, 2);
}

} // namespace
