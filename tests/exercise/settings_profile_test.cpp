#include "SettingsProfile.h"

#include "QStringPrinting.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace {

class SettingsProfileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(directory.isValid()); }

    QString path() const { return directory.filePath(QStringLiteral("Sonabrix.ini")); }

    QByteArray read() const {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void write(const QByteArray& bytes) const {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QTemporaryDir directory;
};

// Every setting different from its default, so that each key is seen to travel.
ExerciseSettings changedSettings() {
    ExerciseSettings settings;
    settings.harmonicIntervals = 1;
    settings.arpeggioChords = 1;
    settings.tempo = 300;
    settings.maxInterval = 9;
    settings.lowestNote = 0;
    settings.highestNote = 112;
    settings.volume = 64;
    settings.duration = 30;
    settings.instrument = 0;
    settings.learningMode = chordsMode;
    settings.scaleMode = 30;
    settings.tones = 5;
    settings.inversion = 3;
    settings.scaleDirection = 1;
    settings.scaleNotes = 10;
    return settings;
}

TEST_F(SettingsProfileTest, WhatIsWrittenIsReadBackKeyByKeyInTheProfilesOrder) {
    const ExerciseSettings written = changedSettings();
    ASSERT_FALSE(writeSettingsProfile(path(), written).has_value());
    EXPECT_EQ(read(), "[Sonabrix]\nHarmonicIntervals=01000000\nArpeggioChords=01000000\n"
                      "Tempo=2C010000\nMaxInterval=09000000\nLowestNote=00000000\n"
                      "HighestNote=70000000\nVolume=40000000\nDuration=1E000000\n"
                      "Instrument=00000000\nLearningMode=31080000\nScaleMode=1E000000\n"
                      "Tones=05000000\nInversion=03000000\nScaleDirection=01000000\n"
                      "ScaleNotes=0A000000\n");

    const SettingsRead settings = readSettingsProfile(path());
    EXPECT_FALSE(settings.failure.has_value());
    ASSERT_EQ(settings.values.size(), settingCount);
    ExerciseSettings readBack;
    for (std::size_t i = 0; i < settingCount; ++i) {
        EXPECT_EQ(settings.values[i].first, settingKeys[i].setting);
        readBack.*settingKey(settings.values[i].first).field = settings.values[i].second;
    }
    EXPECT_EQ(readBack, written);
}

TEST_F(SettingsProfileTest, AnArpeggioSettingOtherThanOneIsStoredAsTheZeroItPlaysAs) {
    ExerciseSettings settings;
    settings.arpeggioChords = 2;
    ASSERT_FALSE(writeSettingsProfile(path(), settings).has_value());
    EXPECT_TRUE(read().contains("\nArpeggioChords=00000000\n"));
}

TEST_F(SettingsProfileTest, AMissingProfileIsCreatedAndItsFirstKeyIsMissing) {
    const SettingsRead settings = readSettingsProfile(path());
    EXPECT_TRUE(settings.values.empty());
    ASSERT_TRUE(settings.failure.has_value());
    EXPECT_EQ(std::string(settings.failure->what()).rfind("PrfQueryProfileData:", 0), 0U);
    EXPECT_TRUE(QFile::exists(path()));
}

// A value the setting cannot take ends the read there, naming key and value; what came before it
// was read.
TEST_F(SettingsProfileTest, AValueOutsideItsSettingEndsTheRead) {
    struct Case {
        const char* key;
        const char* value;
        std::size_t readBefore;
    };
    const Case cases[] = {
        {"Tempo", "2D010000", 2},           {"Tempo", "FFFFFFFF", 2},
        {"LowestNote", "71000000", 4},      {"HighestNote", "FFFFFFFF", 5},
        {"LearningMode", "00000000", 9},    {"ScaleMode", "1F000000", 10},
        {"Tones", "02000000", 11},          {"Inversion", "04000000", 12},
        {"ScaleDirection", "02000000", 13}, {"ScaleNotes", "06000000", 14},
    };
    ASSERT_FALSE(writeSettingsProfile(path(), ExerciseSettings{}).has_value());
    const QByteArray defaults = read();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        QByteArray profile = defaults;
        const QByteArray key = "\n" + QByteArray(c.key) + "=";
        const qsizetype at = profile.indexOf(key);
        ASSERT_GE(at, 0);
        profile.replace(at + key.size(), 8, c.value);
        write(profile);

        const SettingsRead settings = readSettingsProfile(path());
        EXPECT_EQ(settings.values.size(), c.readBefore);
        ASSERT_TRUE(settings.failure.has_value());
        const std::string text = settings.failure->what();
        EXPECT_EQ(text.rfind("PrfQueryProfileData:The value ", 0), 0U) << text;
        EXPECT_NE(text.find(std::string(" of ") + c.key + " "), std::string::npos) << text;
    }
}

} // namespace
