/*
 * Checks the settings' key table against the profile: the keys' order and names, that each entry's
 * field is its own, which settings the defaults restore, and that every default passes its
 * setting's own check.
 */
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
        // A Setting's value is its index, and settingKey gives back that very entry, not a copy.
        EXPECT_EQ(static_cast<std::size_t>(settingKeys[i].setting), i);
        EXPECT_EQ(std::string(settingKeys[i].key), keys[i]);
        EXPECT_EQ(&settingKey(settingKeys[i].setting), &settingKeys[i]);
        ExerciseSettings zeros;
        for (const SettingKey& entry : settingKeys) {
            // Every field is zeroed through its member pointer and then one is set to 1, so two
            // keys that share a field count as 2 and a key that reaches none counts as 0.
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
    // A multiset is used so that a setting restored twice shows as a count of 2.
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
        EXPECT_TRUE(entry.accepts(defaults.*entry.field, defaults)) << entry.key;
    }
}

} // namespace
