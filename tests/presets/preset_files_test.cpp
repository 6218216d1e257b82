/*
 * Tests the preset (.tvp) and bank (.tvb) file formats against committed fixture files, and tests
 * saving through replaceFile. Each fixture is decoded and then re-encoded, and the bytes must
 * match exactly, so any layout change shows up. The other tests work in a TemporaryDirectory,
 * writing and reading back and checking status codes. They also require that a failed or replacing
 * save leaves exactly one directory entry. fileStatusMessage is checked for which statuses produce
 * text.
 */
#include "presets/file_bytes.h"
#include "presets/preset_files.h"
#include "presets/program_records.h"
#include "temporary_directory.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

const fs::path kFixtures = AMBERLOW_FIXTURES;

Bytes contentsOf(const fs::path& path) {
    // A failed read becomes an empty vector, so a test comparing contents fails instead of
    // throwing. Reads are capped at 1 MiB, well above the largest fixture of 2381 bytes.
    return readFileBytes(path, 1 << 20).value_or(Bytes{});
}

void writeRaw(const fs::path& path, const Bytes& bytes) {
    // ASSERT in a void helper returns only from the helper, and the calling test keeps running.
    ASSERT_EQ(replaceFile(path, bytes), std::error_code{});
}

FileRecord glue() {
    // Twelve values, the count that makes the 77-byte preset layout below.
    return {"Glue Things Together", {1.0f, 0, 0.5f, 0, 0.6f, 0.375f, 0.133f, 0, 0, 0, 0, 0}};
}

// The committed files were written by this writer; a change to the layout breaks these.
TEST(PresetFixtures, PresetFileMatchesTheWriterByteForByte) {
    const Bytes fixture = contentsOf(kFixtures / "glue.tvp");
    // 77 = 5 header bytes + 24 name bytes + 12 floats × 4 bytes.
    ASSERT_EQ(fixture.size(), 77u);
    EXPECT_EQ(encodePreset(glue()), fixture);

    const Bytes header = {'M', 'A', 'V', 'T', 0x21};
    EXPECT_TRUE(std::equal(header.begin(), header.end(), fixture.begin()));
    // The name field is 24 bytes from offset 5, zero-padded after the 20 characters.
    EXPECT_EQ(std::memcmp(&fixture[5], "Glue Things Together\0\0\0\0", 24), 0);
    const Bytes oneLittleEndian = {0x00, 0x00, 0x80, 0x3f};
    // The first value, 1.0f, starts at offset 29 (5 + 24) and is stored least significant byte
    // first.
    EXPECT_TRUE(std::equal(oneLittleEndian.begin(), oneLittleEndian.end(), fixture.begin() + 29));

    const PresetDecodeResult read = readPresetFile(kFixtures / "glue.tvp");
    ASSERT_EQ(read.status, FileStatus::Ok);
    EXPECT_EQ(read.record.name, "Glue Things Together");
    EXPECT_EQ(read.record.values, glue().values);
}

TEST(PresetFixtures, FactoryBankMatchesTheWriterByteForByte) {
    const Bytes fixture = contentsOf(kFixtures / "factory.tvb");
    // 2381 = 5 header bytes + 33 records × 72 bytes, where each record is 24 name bytes plus 48
    // value bytes.
    ASSERT_EQ(fixture.size(), 2381u);

    const BankDecodeResult read = readBankFile(kFixtures / "factory.tvb");
    ASSERT_EQ(read.status, FileStatus::Ok);
    EXPECT_EQ(read.records[0].name, "Current");
    EXPECT_EQ(read.records[11].name, glue().name);
    EXPECT_EQ(read.records[11].values, glue().values);
    EXPECT_EQ(read.records[32].name, "Bus Comp 3");
    // Record 32 starts at offset 5 + 72 × 32. Comparing 11 bytes includes the zero after "Bus Comp
    // 3".
    EXPECT_EQ(std::memcmp(&fixture[5 + 72 * 32], "Bus Comp 3", 11), 0);
    EXPECT_EQ(encodeBank(read.records), fixture);
    // The built-in factory records encode to the same bytes as the fixture.
    EXPECT_EQ(encodeBank(factoryBankRecords()), fixture);
}

TEST(PresetFiles, WrittenFilesReadBack) {
    TemporaryDirectory directory;
    ASSERT_EQ(writePresetFile(directory / "one.tvp", glue()), FileStatus::Ok);
    const PresetDecodeResult preset = readPresetFile(directory / "one.tvp");
    EXPECT_EQ(preset.status, FileStatus::Ok);
    EXPECT_EQ(preset.record.name, glue().name);

    // 33 records, the record count of the factory bank.
    const std::vector<FileRecord> records(33, glue());
    ASSERT_EQ(writeBankFile(directory / "all.tvb", records), FileStatus::Ok);
    EXPECT_EQ(contentsOf(directory / "all.tvb"), encodeBank(records));
    EXPECT_EQ(readBankFile(directory / "all.tvb").records.size(), 33u);
}

TEST(PresetFiles, AMissingFileCannotBeOpened) {
    TemporaryDirectory directory;
    EXPECT_EQ(readPresetFile(directory / "none.tvp").status, FileStatus::CannotOpen);
    EXPECT_EQ(readBankFile(directory / "none.tvb").status, FileStatus::CannotOpen);
}

TEST(PresetFiles, ReadOnlyFilesLoad) {
    TemporaryDirectory directory;
    const fs::path path = directory / "locked.tvp";
    writeRaw(path, encodePreset(glue()));
    // Only read permission is left, so loading must not open the file for writing.
    fs::permissions(path, fs::perms::owner_read);
    EXPECT_EQ(readPresetFile(path).status, FileStatus::Ok);
}

TEST(PresetFiles, AHugeFileIsReadOnlyAsFarAsItsLayout) {
    TemporaryDirectory directory;
    Bytes bytes = encodeBank(std::vector<FileRecord>(33, glue()));
    // Padding the file to 8 MiB with 0xAB still reads Ok, so bytes past the 33 records do not
    // affect reading the bank.
    bytes.resize(8 << 20, 0xAB);
    writeRaw(directory / "huge.tvb", bytes);
    const BankDecodeResult read = readBankFile(directory / "huge.tvb");
    EXPECT_EQ(read.status, FileStatus::Ok);
    EXPECT_EQ(read.records[32].name, glue().name);
}

TEST(PresetFiles, AFailedSaveLeavesTheOldFileAndNoLitter) {
    TemporaryDirectory directory;
    const fs::path path = directory / "keep.tvp";
    const Bytes old = encodePreset({"Old", {}});
    writeRaw(path, old);
    fs::permissions(path, fs::perms::owner_read);

    EXPECT_EQ(writePresetFile(path, glue()), FileStatus::CannotSave);
    // The parent directory does not exist.
    EXPECT_EQ(writeBankFile(directory / "missing" / "dir.tvb", {}), FileStatus::CannotSave);
    // The target path is a directory.
    EXPECT_EQ(writePresetFile(directory.path(), glue()), FileStatus::CannotSave);
    EXPECT_EQ(replaceFile(path, old).message(), "the file is read-only");
    EXPECT_EQ(replaceFile(directory / "missing" / "dir.tvb", old),
              std::make_error_code(std::errc::no_such_file_or_directory));
    EXPECT_EQ(replaceFile(directory.path(), old), std::make_error_code(std::errc::is_a_directory));

    EXPECT_EQ(contentsOf(path), old);
    // Only keep.tvp remains, so no failed save left a temporary file behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(directory.path()), fs::directory_iterator()), 1);
}

TEST(PresetFiles, ASaveReplacesAnExistingFileWhole) {
    TemporaryDirectory directory;
    const fs::path path = directory / "replace.tvb";
    // 5000 bytes is far longer than a 77-byte preset, so a save that overwrote in place would
    // leave a tail.
    writeRaw(path, Bytes(5000, 0x11));
    ASSERT_EQ(writePresetFile(path, glue()), FileStatus::Ok);
    EXPECT_EQ(contentsOf(path), encodePreset(glue()));
    EXPECT_EQ(std::distance(fs::directory_iterator(directory.path()), fs::directory_iterator()), 1);
}

#ifndef _WIN32
TEST(PresetFiles, ASaveThroughALinkReplacesTheLinkedFileAndKeepsItsRights) {
    TemporaryDirectory directory;
    const fs::path real = directory / "real.tvp";
    writeRaw(real, Bytes{1});
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write);
    fs::create_symlink(real, directory / "link.tvp");

    ASSERT_EQ(writePresetFile(directory / "link.tvp", glue()), FileStatus::Ok);
    EXPECT_TRUE(fs::is_symlink(directory / "link.tvp"));
    EXPECT_EQ(contentsOf(real), encodePreset(glue()));
    // Saving through the link writes the linked file and keeps its permission bits.
    EXPECT_EQ(fs::status(real).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}
#endif

TEST(FileStatusMessages, RefusalsAndFailedSavesShowAMessage) {
    EXPECT_EQ(fileStatusMessage(FileStatus::InvalidFile), "Error #01: Invalid preset file!");
    EXPECT_EQ(fileStatusMessage(FileStatus::NotABank), "Not a bank file!");
    EXPECT_EQ(fileStatusMessage(FileStatus::NotAPreset), "Error #02: Not a preset file!");
    EXPECT_FALSE(fileStatusMessage(FileStatus::CannotSave).empty());
    // Ok and CannotOpen produce no message, unlike refusals and failed saves.
    EXPECT_TRUE(fileStatusMessage(FileStatus::Ok).empty());
    EXPECT_TRUE(fileStatusMessage(FileStatus::CannotOpen).empty());
}

} // namespace
