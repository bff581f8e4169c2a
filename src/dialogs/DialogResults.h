#pragma once

// The results of a settings dialog's modal run: the caller applies its values only on acceptance.
inline constexpr int dialogAccepted = 1, dialogCancelled = 0;
