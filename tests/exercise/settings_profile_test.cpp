#include "SettingsProfile.h"

#include "QStringPrinting.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <vector>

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

// The place of the named key in the profile's order.
std::size_t keyIndex(const std::string& key) {
    for (std::size_t i = 0; i < settingKeys.size(); ++i) {
        if (key == settingKeys[i].key) {
            return i;
        }
    }
    ADD_FAILURE() << "no key " << key;
    return 0;
}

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

// Every key with values that no menu or dialog gives: each is either read, and then sounds and
// shows as it is asked, or ends the read at the key that judges it, naming key and value; what
// came before it was read. The profile holds the defaults but for the values listed.
TEST_F(SettingsProfileTest, ValuesNoMenuOrDialogGivesAreReadOnlyWhereTheyWork) {
    struct Case {
        std::vector<std::pair<const char*, std::int32_t>> values;
        const char* refusedAt; // the key whose read fails, or nullptr when all are read
    };
    const Case cases[] = {
        // Any value plays and shows one way: 0 melodic, anything else harmonic.
        {{{"HarmonicIntervals", 2}}, nullptr},
        {{{"HarmonicIntervals", INT_MIN}}, nullptr},
        // 1 arpeggio, anything else harmonic, as the menu shows it and the profile stores it.
        {{{"ArpeggioChords", 2}}, nullptr},
        {{{"ArpeggioChords", -1}}, nullptr},
        {{{"Tempo", 0}}, nullptr},
        {{{"Tempo", 300}}, nullptr},
        {{{"Tempo", 301}}, "Tempo"},
        {{{"Tempo", -1}}, "Tempo"},
        // Only intervals that have answers: at 0 every question would be a minor 2nd, below 0
        // a unison.
        {{{"MaxInterval", 1}}, nullptr},
        {{{"MaxInterval", 0}}, "MaxInterval"},
        {{{"MaxInterval", -5}}, "MaxInterval"},
        {{{"MaxInterval", 17}}, "MaxInterval"},
        {{{"MaxInterval", 16}, {"LowestNote", 0}, {"HighestNote", 15}}, nullptr},
        // The note range, at least as wide as the dialog keeps it (MaxInterval less one).
        {{{"LowestNote", 0}}, nullptr},
        {{{"LowestNote", 113}}, "LowestNote"},
        {{{"LowestNote", -1}}, "LowestNote"},
        {{{"HighestNote", 112}}, nullptr},
        {{{"HighestNote", 113}}, "HighestNote"},
        {{{"HighestNote", 60}}, nullptr}, // 48 + 13 - 1
        {{{"HighestNote", 59}}, "HighestNote"},
        {{{"LowestNote", 49}}, nullptr},
        {{{"LowestNote", 50}}, "HighestNote"},
        {{{"LowestNote", 112}, {"HighestNote", 112}, {"MaxInterval", 1}}, nullptr},
        {{{"LowestNote", 112}, {"HighestNote", 112}, {"MaxInterval", 16}}, "HighestNote"},
        {{{"LowestNote", 60}, {"HighestNote", 59}, {"MaxInterval", 1}}, "HighestNote"},
        {{{"MaxInterval", 16}, {"LowestNote", 0}, {"HighestNote", 14}}, "HighestNote"},
        // A velocity and a length that a note can have: 0 is silence, 127 the most a byte holds.
        {{{"Volume", 1}}, nullptr},
        {{{"Volume", 127}}, nullptr},
        {{{"Volume", 0}}, "Volume"},
        {{{"Volume", 128}}, "Volume"},
        {{{"Volume", -1}}, "Volume"},
        {{{"Duration", 1}}, nullptr},
        {{{"Duration", 127}}, nullptr},
        {{{"Duration", 0}}, "Duration"},
        {{{"Duration", 128}}, "Duration"},
        {{{"Duration", INT_MIN}}, "Duration"},
        // A General MIDI program.
        {{{"Instrument", 0}}, nullptr},
        {{{"Instrument", 127}}, nullptr},
        {{{"Instrument", -1}}, "Instrument"},
        {{{"Instrument", 128}}, "Instrument"},
        // Values that name a menu item.
        {{{"LearningMode", scalesMode}}, nullptr},
        {{{"LearningMode", chordsMode}}, nullptr},
        {{{"LearningMode", 0}}, "LearningMode"},
        {{{"LearningMode", intervalsMode + 1}}, "LearningMode"},
        {{{"ScaleMode", 30}}, nullptr},
        {{{"ScaleMode", 31}}, "ScaleMode"},
        {{{"ScaleMode", -1}}, "ScaleMode"},
        {{{"Tones", 5}}, nullptr},
        {{{"Tones", 2}}, "Tones"},
        {{{"Tones", 6}}, "Tones"},
        {{{"Inversion", 3}}, nullptr},
        {{{"Inversion", 4}}, "Inversion"},
        {{{"Inversion", -1}}, "Inversion"},
        {{{"ScaleDirection", 1}}, nullptr},
        {{{"ScaleDirection", 2}}, "ScaleDirection"},
        {{{"ScaleDirection", -1}}, "ScaleDirection"},
        // 3, 5 and 7 notes, or above 7 the Octave.
        {{{"ScaleNotes", 3}}, nullptr},
        {{{"ScaleNotes", 13}}, nullptr},
        {{{"ScaleNotes", INT_MAX}}, nullptr},
        {{{"ScaleNotes", 6}}, "ScaleNotes"},
        {{{"ScaleNotes", 0}}, "ScaleNotes"},
        {{{"ScaleNotes", -1}}, "ScaleNotes"},
    };
    std::set<std::string> keysSeen;
    for (const Case& c : cases) {
        ExerciseSettings settings;
        std::string name;
        for (const auto& [key, value] : c.values) {
            settings.*settingKeys[keyIndex(key)].field = value;
            keysSeen.insert(key);
            name += std::string(key) + "=" + std::to_string(value) + " ";
        }
        SCOPED_TRACE(name);
        ASSERT_FALSE(writeSettingsProfile(path(), settings).has_value());

        const SettingsRead read = readSettingsProfile(path());
        if (c.refusedAt == nullptr) {
            EXPECT_FALSE(read.failure.has_value()) << read.failure->what();
            EXPECT_EQ(read.values.size(), settingCount);
            continue;
        }
        if (!read.failure) {
            ADD_FAILURE() << "read whole, refused at " << c.refusedAt << " expected";
            continue;
        }
        const std::size_t refused = keyIndex(c.refusedAt);
        EXPECT_EQ(read.values.size(), refused);
        EXPECT_EQ(std::string(read.failure->what()),
                  "PrfQueryProfileData:The value " +
                      std::to_string(settings.*settingKeys[refused].field) + " of " + c.refusedAt +
                      " is outside the values it can take.");
    }
    EXPECT_EQ(keysSeen.size(), settingCount);
}

} // namespace
