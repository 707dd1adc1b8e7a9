// What an installation does with the shipped default game list: it copies
// the list and its setting files into the installation, then lets Tagwell
// merge them into the user's profile through its export MergeGameList.
#pragma once

#include <string>

#include "win32.h"

// Copies every file of <sourceFolder>\default into
// <installDir>\Utility\default, replacing what is there. False when a file
// could not be copied; *failed then names it.
bool CopyDefaultGames(const std::string& sourceFolder, const std::string& installDir,
                      std::string* failed);

// Loads the tagwell.dll at tagwellPath and calls its MergeGameList with the
// installation directory and the chip identifier (as the status key names
// it). False when the module or the export is missing or the merge failed.
bool RunMergeGameList(const std::string& tagwellPath, const std::string& installDir,
                      WORD chipIdentifier);
