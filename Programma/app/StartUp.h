#pragma once

// The start-up steps that fill the program-wide folders and options of
// core/Globals.h, in this order: InitUserFolders, LoadProgramOptions,
// InitDataFolders, LoadResourceTexts.

// Start-up, first step: installation, settings, documents and shared folders,
// created when missing, and the settings folder's start files copied from the
// installation (the program INI, "Velmora.uni" and "PSize.ini" when missing,
// "CadComm.cmd" always). Old temporaries of saves killed midway are removed
// from these folders. False when a folder could not be created.
bool InitUserFolders();
// Loads the drawing and wing options from the program INI and takes the
// drawing tolerance from the wing options' millimetre tolerance.
void LoadProgramOptions();
// Start-up, second step: the data folders under the documents and settings
// folders, each created when missing and seeded from its installed twin, old
// temporaries of killed saves removed. False when a folder could not be
// created.
bool InitDataFolders();
// Loads the property names from the string table.
void LoadResourceTexts();
