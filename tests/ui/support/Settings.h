#pragma once
// The application settings (QSettings) of a test run: kept in a folder of the run's own,
// emptied for each test, so that no test reads what another or a person left.

namespace orvane::test {

// Points the user's settings at a temporary folder (once) and empties them.
void UseFreshSettings();

}  // namespace orvane::test
