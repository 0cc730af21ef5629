#pragma once

#include <string>

// The Windows private-profile (INI file) functions, with their rules:
// - section and key names match case-insensitively (ASCII) after trimming
//   blanks and tabs; of two same-named sections, or keys within one section,
//   the first is the one read and written;
// - a value is trimmed of blanks and tabs, then one pair of surrounding
//   double or single quotes is stripped;
// - lines beginning with ';' are comments; key lines before the first section
//   belong to no section and are kept as they are; a line holding a NUL byte
//   is neither a section nor a key (kept as it is);
// - writes keep every other line, comment and line end of the file, put a new
//   key after the last key line of its section and a new section at the end,
//   and replace the file atomically (temporary file + rename). Line ends follow
//   the file; a new file gets CR LF, as the Windows program writes.
// Texts are bytes; no code-page conversion happens here.

// Copies at most size-1 characters of the value (or of `def`, without its
// trailing blanks, when the file, section or key is missing) into `out`,
// always terminated when size > 0; returns the number of characters copied.
// A null section or key gives the default.
unsigned GetPrivateProfileStringA(const char* section, const char* key, const char* def, char* out, unsigned size,
                                  const char* path);
// The leading integer of the value (blanks skipped, optional sign, decimal or
// 0x hexadecimal, wrapping modulo 2^32); `def` when missing; 0 when the value
// does not start with a number. Negative values come back as their unsigned form.
unsigned GetPrivateProfileIntA(const char* section, const char* key, int def, const char* path);
// Null key deletes the section (every section of that name), null value deletes
// the key (every line of it in those sections). False when the file cannot be
// written, and for texts that would not read back as written: a section name
// with ']', an empty key or one with '=' or beginning with '[' or ';', or any
// text with CR or LF.
bool WritePrivateProfileStringA(const char* section, const char* key, const char* value, const char* path);

// The whole value of a key, with the read rules above; false when the file,
// section or key is missing. Only a regular file is read, opened without
// waiting, so a FIFO or device at the path reads as an unreadable file.
bool ReadPrivateProfileValue(const char* section, const char* key, std::string& value, const char* path);

// What of the file a read does not take, for telling the user: why the
// whole file is not read (not a regular file, too large, unreadable), or how
// many lines are neither blank, a comment, a section nor a named key of a
// section. Empty when everything is read or the file does not exist.
std::string DescribeUnreadProfile(const char* path);
