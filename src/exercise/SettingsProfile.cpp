/*
 * Reads and writes the exercise settings through a Profile, going through settingKeys in the same
 * order both ways. Reading checks each value against the values before it, stops at the first
 * failure, and returns what it read together with that failure. Writing turns each setting into
 * its stored form and hands back a failure instead of throwing.
 */
#include "SettingsProfile.h"

#include "Profile.h"

#include <string>

namespace {

const QString applicationName = QStringLiteral("Sonabrix");

// The value a setting is stored as: ArpeggioChords as the style it plays.
std::int32_t storedValue(const SettingKey& entry, const ExerciseSettings& settings) {
    const std::int32_t value = settings.*entry.field;
    if (entry.setting == Setting::arpeggioChords) {
        // ArpeggioChords goes to the profile through heldArpeggioChords rather than as the raw
        // field value.
        return heldArpeggioChords(value);
    }
    return value;
}

} // namespace

SettingsRead readSettingsProfile(const QString& fileName) {
    SettingsRead read;
    try {
        Profile profile(fileName);
        profile.setApplicationName(applicationName);
        ExerciseSettings earlier; // the values read so far, the defaults for the rest
        for (const SettingKey& entry : settingKeys) {
            const std::int32_t value = profile.integerWithKey(QString::fromLatin1(entry.key));
            // accepts is given the values read so far, so a key's allowed range can depend on an
            // earlier key, while later keys still hold their defaults.
            if (!entry.accepts(value, earlier)) {
                throw SonabrixException(std::string("PrfQueryProfileData:The value ") +
                                            std::to_string(value) + " of " + entry.key +
                                            " is outside the values it can take.",
                                        0, true);
            }
            // Updated before the next key is checked, so the following checks see this value.
            earlier.*entry.field = value;
            read.values.emplace_back(entry.setting, value);
        }
        profile.close();
    } catch (const SonabrixException& error) {
        // Any SonabrixException from opening, reading or the range check lands here; values then
        // holds only the keys before the failing one, e.g. two entries when the third key fails.
        read.failure = error;
    }
    return read;
}

std::optional<SonabrixException> writeSettingsProfile(const QString& fileName,
                                                      const ExerciseSettings& settings) {
    try {
        Profile profile(fileName);
        profile.setApplicationName(applicationName);
        for (const SettingKey& entry : settingKeys) {
            profile.addOrReplaceElementWithKey(QString::fromLatin1(entry.key),
                                               storedValue(entry, settings));
        }
        profile.close();
    } catch (const SonabrixException& error) {
        return error;
    }
    return std::nullopt;
}
