/*
 * Checks the effect's identity as a host sees it. This covers the record's fields after creation,
 * the host calls that creation makes, and the entry point with a host that gives no version or no
 * callback. It also covers names, pin properties, canDo words and speaker-arrangement replies.
 * Each TEST_F gets a fresh effect, so host.calls holds only what creation sent.
 */
#include "effect_fixture.h"

#include <cstring>

namespace {

using IdentityTest = EffectTest;

// Every field is pinned, down to the reserved fields and each byte of future, so any field left
// unset or changed fails here.
TEST_F(IdentityTest, RecordAfterCreation) {
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->magic, fourCharCode("VstP"));
    EXPECT_EQ(record->numPrograms, 1);
    EXPECT_EQ(record->numParams, 12);
    EXPECT_EQ(record->numInputs, 2);
    EXPECT_EQ(record->numOutputs, 2);
    EXPECT_EQ(record->flags, effFlagsHasEditor | effFlagsCanReplacing | effFlagsCanDoubleReplacing);
    EXPECT_EQ(record->uniqueID, 0x5456414D);
    EXPECT_EQ(record->version, 1);
    EXPECT_EQ(record->initialDelay, 0);
    EXPECT_EQ(record->ioRatio, 1.0f);
    EXPECT_EQ(record->object, &effect());
    EXPECT_EQ(record->user, nullptr);
    EXPECT_EQ(record->reserved1, 0);
    EXPECT_EQ(record->reserved2, 0);
    for (char byte : record->future) {
        EXPECT_EQ(byte, 0);
    }
}

// Creation must make exactly two host calls, both audioMasterVersion with empty arguments. Any
// other call during construction fails the size check.
TEST_F(IdentityTest, CreationAsksTheHostVersionTwiceAndNothingElse) {
    ASSERT_EQ(host.calls.size(), 2u);
    for (const HostCall& call : host.calls) {
        EXPECT_EQ(call, (HostCall{audioMasterVersion, 0, 0, 0.0f, ""}));
    }
}

// With versionAnswer 0, the entry point returns null after its single version query. With a null
// callback it returns null as well.
TEST(EntryPoint, HostWithoutVersionGetsNothing) {
    FakeHost host;
    MemorySettingsStore settings;
    host.versionAnswer = 0;
    EXPECT_EQ(pluginMain(FakeHost::callback, settings), nullptr);
    EXPECT_EQ(host.calls.size(), 1u);
    EXPECT_EQ(pluginMain(nullptr, settings), nullptr);
}

TEST_F(IdentityTest, Names) {
    EXPECT_EQ(text(effGetEffectName), "Tav Amberlow");
    EXPECT_EQ(text(effGetProductString), "Tav Amberlow - opto compressor");
    const std::string vendor = text(effGetVendorString);
    // Only the vendor string's length, 16 characters, is fixed here, not its text.
    EXPECT_EQ(vendor.size(), 16u);
    EXPECT_EQ(text(effGetProgramName), "Current");
    EXPECT_EQ(text(effGetProgramNameIndexed, 0), "Current");
}

TEST_F(IdentityTest, Pins) {
    struct PinCase {
        VstInt32 opcode;
        VstInt32 index;
        VstIntPtr answer;
        const char* label;
    };
    // Inputs accept indices 0 to 3 and outputs 0 to 1, and labels count from 1, so input index 3
    // gives "4 In". Indices past the end, or negative, answer 0 and leave the label alone.
    const PinCase cases[] = {
        {effGetInputProperties, 0, 1, "Tav Amberlow 1 In"},
        {effGetInputProperties, 3, 1, "Tav Amberlow 4 In"},
        {effGetInputProperties, 4, 0, "untouched"},
        {effGetInputProperties, -1, 0, "untouched"},
        {effGetOutputProperties, 1, 1, "Tav Amberlow 2 Out"},
        {effGetOutputProperties, 2, 0, "untouched"},
    };
    for (const PinCase& c : cases) {
        // The pin is zeroed, then seeded with markers, so the checks can tell which fields the
        // effect wrote. Label and flags change only when the answer is 1, with flags becoming 3.
        // arrangementType and shortLabel must never change.
        VstPinProperties pin{};
        std::strcpy(pin.label, "untouched");
        pin.arrangementType = 77;
        std::strcpy(pin.shortLabel, "keep");
        EXPECT_EQ(dispatch(c.opcode, c.index, 0, &pin), c.answer);
        EXPECT_STREQ(pin.label, c.label);
        EXPECT_EQ(pin.flags, c.answer ? 3 : 0);
        EXPECT_EQ(pin.arrangementType, 77);
        EXPECT_STREQ(pin.shortLabel, "keep");
    }
}

// Matching is exact and case-sensitive. A word with an extra or missing character, a different
// case, an empty word, or an unsupported word answers 0.
TEST_F(IdentityTest, CanDoMatchesWholeWordsOnly) {
    for (const char* word :
         {"offline", "plugAsChannelInsert", "mixDryWet", "1in1out", "1in2out", "2in2out"}) {
        EXPECT_EQ(dispatch(effCanDo, 0, 0, const_cast<char*>(word)), 1) << word;
    }
    for (const char* word : {"2in2outX", "2in2ou", "receiveVstMidiEvent", "", "Offline"}) {
        EXPECT_EQ(dispatch(effCanDo, 0, 0, const_cast<char*>(word)), 0) << word;
    }
}

// Accepted pairs are 1 in/1 out, 1 in/2 out and 2 in/2 out, each setting the engine's second-input
// and second-output flags from the counts. Refused pairs answer 0 with both flags true. These are
// fewer outputs than inputs, zero inputs, and six channels.
TEST_F(IdentityTest, SpeakerArrangementNegotiation) {
    struct Case {
        int inputs;
        int outputs;
        VstIntPtr answer;
        bool secondInput;
        bool secondOutput;
    };
    const Case cases[] = {
        {1, 1, 1, false, false}, {1, 2, 1, false, true}, {2, 2, 1, true, true},
        {2, 1, 0, true, true},   {0, 2, 0, true, true},  {6, 6, 0, true, true},
    };
    for (const Case& c : cases) {
        dispatch(effSetSpeakerArrangement, 0, 0, nullptr); // null: refused, flags kept
        VstSpeakerArrangement input{};
        VstSpeakerArrangement output{};
        input.numChannels = c.inputs;
        output.numChannels = c.outputs;
        // value carries the input arrangement's address and ptr the output one.
        EXPECT_EQ(
            dispatch(effSetSpeakerArrangement, 0, reinterpret_cast<VstIntPtr>(&input), &output),
            c.answer);
        EXPECT_EQ(effect().engine().useSecondInput(), c.secondInput);
        EXPECT_EQ(effect().engine().useSecondOutput(), c.secondOutput);
    }
}

// Both pointer slots are preset to a dummy, so the test can see that answering 0 also writes null
// into each.
TEST_F(IdentityTest, GetSpeakerArrangementNullsBothPointers) {
    VstSpeakerArrangement dummy{};
    VstSpeakerArrangement* input = &dummy;
    VstSpeakerArrangement* output = &dummy;
    EXPECT_EQ(dispatch(effGetSpeakerArrangement, 0, reinterpret_cast<VstIntPtr>(&input), &output),
              0);
    EXPECT_EQ(input, nullptr);
    EXPECT_EQ(output, nullptr);
}

} // namespace
