#pragma once
// Every change on the settings pages is written at once; a write that does not reach the
// settings file is told to the user, since nothing else would show it was lost.

// Shows the write-failure message when written is false; returns written.
bool CheckSettingsWritten(bool written);
