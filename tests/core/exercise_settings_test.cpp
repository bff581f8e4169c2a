#include <gtest/gtest.h>

#include "ExerciseSettings.h"

#include <algorithm>
#include <set>
#include <string>

namespace {

TEST(SettingKeys, OneKeyPerSettingInTheProfilesOrder) {
    const char* keys[] = {"HarmonicIntervals", "ArpeggioChords", "Tempo",     "MaxInterval",
                          "LowestNote",        "HighestNote",    "Volume",    "Duration",
                          "Instrument",        "LearningMode",   "ScaleMode", "Tones",
                          "Inversion",         "ScaleDirection", "ScaleNotes"};
    ASSERT_EQ(settingKeys.size(), std::size(keys));

    for (std::size_t i = 0; i < settingKeys.size(); ++i) {
        EXPECT_EQ(static_cast<std::size_t>(settingKeys[i].setting), i);
        EXPECT_EQ(std::string(settingKeys[i].key), keys[i]);
        EXPECT_EQ(&settingKey(settingKeys[i].setting), &settingKeys[i]);
        ExerciseSettings zeros;
        for (const SettingKey& entry : settingKeys) {
            zeros.*entry.field = 0;
        }
        // Each key reads and writes a field of its own.
        zeros.*settingKeys[i].field = 1;
        EXPECT_EQ(std::count_if(settingKeys.begin(), settingKeys.end(),
                                [&](const SettingKey& entry) { return zeros.*entry.field == 1; }),
                  1)
            << keys[i];
    }
}

TEST(SettingKeys, TheDefaultsComeBackForEverySettingButTheInstrument) {
    std::multiset<Setting> restored(defaultsOrder.begin(), defaultsOrder.end());
    for (const SettingKey& entry : settingKeys) {
        EXPECT_EQ(restored.count(entry.setting), entry.setting == Setting::instrument ? 0U : 1U)
            << entry.key;
    }
}

TEST(SettingKeys, EveryDefaultIsAValueItsSettingAccepts) {
    const ExerciseSettings defaults;
    EXPECT_EQ(defaults.highestNote, defaults.lowestNote + 13);
    for (const SettingKey& entry : settingKeys) {
        EXPECT_TRUE(entry.accepts(defaults.*entry.field)) << entry.key;
    }
}

TEST(SettingKeys, ValuesThatNameNoItemOrNoDialogsValueAreRefused) {
    struct Case {
        Setting setting;
        std::int32_t accepted, refused;
    };
    const Case cases[] = {
        {Setting::tempo, 300, 301},
        {Setting::tempo, 0, -1},
        {Setting::lowestNote, 112, 113},
        {Setting::highestNote, 0, -1},
        {Setting::learningMode, scalesMode, 0},
        {Setting::scaleMode, 30, 31},
        {Setting::tones, 5, 6},
        {Setting::tones, 3, 2},
        {Setting::inversion, 3, 4},
        {Setting::scaleDirection, 1, 2},
        {Setting::scaleNotes, 8, 6},
        {Setting::scaleNotes, 3, 0},
    };
    for (const Case& c : cases) {
        const SettingKey& entry = settingKey(c.setting);
        EXPECT_TRUE(entry.accepts(c.accepted)) << entry.key << " " << c.accepted;
        EXPECT_FALSE(entry.accepts(c.refused)) << entry.key << " " << c.refused;
    }
    for (const Setting free :
         {Setting::harmonicIntervals, Setting::arpeggioChords, Setting::maxInterval,
          Setting::volume, Setting::duration, Setting::instrument}) {
        EXPECT_TRUE(settingKey(free).accepts(INT32_MAX));
        EXPECT_TRUE(settingKey(free).accepts(INT32_MIN));
    }
}

} // namespace
