#pragma once

#include "ExerciseSettings.h"
#include "SonabrixException.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

// Keeping the settings between runs in the profile Sonabrix.ini, group "Sonabrix", one key per
// setting in the profile's order.
inline const QString profileFileName = QStringLiteral("Sonabrix.ini");

struct SettingsRead {
    // The values read, in the profile's order, up to the first that failed.
    std::vector<std::pair<Setting, std::int32_t>> values;
    // Why the rest was not read: a missing file or key, a value that is not one, or one that the
    // setting does not accept ("PrfQueryProfileData:..."). The defaults then follow.
    std::optional<SonabrixException> failure;
};

// Reads the profile; a missing profile is created empty, and its first key is then missing.
SettingsRead readSettingsProfile(const QString& fileName);

// Writes all the settings at once: a failure partway leaves the earlier profile whole instead of
// the keys before the failure, which loses less. Gives the failure, naming the file.
std::optional<SonabrixException> writeSettingsProfile(const QString& fileName,
                                                      const ExerciseSettings& settings);
