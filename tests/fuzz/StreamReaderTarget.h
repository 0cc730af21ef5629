#pragma once

// Readers of one stored record or table from a whole file (resource files of
// the drawing styles): the record is read from memory and written back in
// the same form.

#include "ReaderPromises.h"

#include "platform/MemFile.h"

#include <optional>

namespace fuzz {

// Read: (Subject&, CFile&) -> bool; Write: (const Subject&, CFile&) -> bool.
template <class Subject, class Read, class Write>
void CheckStreamReader(const uint8_t* data, size_t size, Subject& subject, Read read, Write write)
{
    static PromiseChecker checker;
    const auto saved = [&write](const Subject& s) -> std::optional<Bytes> {
        CMemFile file;
        if (!write(s, file))
            return std::nullopt;
        return file.Data();
    };
    checker.Check({
        [&] { return saved(subject); },
        [&] {
            CMemFile file(data, size);
            return read(subject, file);
        },
        [&](const Bytes& bytes) -> std::optional<Bytes> {
            Subject again;
            CMemFile file(bytes);
            if (!read(again, file))
                return std::nullopt;
            return saved(again);
        },
    });
}

// Styles stored without their name, as their files hold them.
template <class Style>
void CheckStyleFile(const uint8_t* data, size_t size)
{
    Style style;
    CheckStreamReader(
        data, size, style, [](Style& s, CFile& file) { return s.Read(file, false) == 1; },
        [](const Style& s, CFile& file) { return s.Write(file, false) == 1; });
}

} // namespace fuzz
