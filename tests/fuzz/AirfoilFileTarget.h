#pragma once

// Readers of airfoil files into a CProfilo. Binary ".pro" files keep the
// promises of every reader, the saved bytes being the ".pro" file written
// back. Coordinate texts speak through their checks, one message each; an
// accepted one is written back as ".dat" text, which reads again speaking
// through the same checks only (five decimals of the unit chord may merge
// points, so the text need not read back to the same airfoil).

#include "ReaderPromises.h"

#include "airfoils/Profilo.h"

#include <cmath>
#include <set>
#include <string>

namespace fuzz {

inline std::optional<Bytes> SavedPro(CProfilo p)
{
    const std::string path = ScratchFolder() / "Saved.pro";
    if (!p.WriteProFile(path.c_str()))
        return std::nullopt;
    return FileBytes(path);
}

// The input behind the version's header, so that the fuzzer works on what
// follows it (a foreign header is refused silently, as the caller then tries
// the other version).
inline void CheckProReader(const uint8_t* data, size_t size, bool version2)
{
    static PromiseChecker checker;
    const char* header = version2 ? "Curvane v.2.0" : "Curvane v.1.0";
    std::string input(header);
    input.append(reinterpret_cast<const char*>(data), size);
    CProfilo subject;
    subject.m_name = "Saved";
    subject.m_upper.AddXY(0, 0);
    subject.m_upper.AddXY(50, 6);
    subject.m_upper.AddXY(100, 0);
    subject.m_lower = subject.m_upper;
    checker.Check({
        [&] { return SavedPro(subject); },
        [&] {
            const std::string path =
                PutFile("Saved.pro", reinterpret_cast<const uint8_t*>(input.data()), input.size());
            return version2 ? subject.ReadProFileV2(path.c_str(), false, false)
                            : subject.ReadProFileV1(path.c_str(), false, false);
        },
        [&](const Bytes& bytes) -> std::optional<Bytes> {
            CProfilo again;
            const std::string path = PutFile("Saved.pro", bytes.data(), bytes.size());
            if (!again.ReadProFileV2(path.c_str(), false, false))
                return std::nullopt;
            return SavedPro(again);
        },
    });
}

enum class TextKind { Dat, Koo, Cor };

inline bool ImportText(CProfilo& p, const std::string& path, TextKind kind)
{
    switch (kind) {
    case TextKind::Koo:
        return p.ImportKooFile(path.c_str(), true, false);
    case TextKind::Cor:
        return p.ImportCorFile(path.c_str(), false);
    case TextKind::Dat:
        break;
    }
    return p.ImportDatFile(path.c_str(), true, false);
}

inline std::string WrittenDat(CProfilo& p)
{
    const std::string path = ScratchFolder() / "written.dat";
    Require(p.WriteDatFile(path.c_str(), false), "an imported airfoil cannot be written");
    return ReadBytes(path);
}

inline void CheckTextReader(const uint8_t* data, size_t size, TextKind kind)
{
    static const std::set<std::string> checks = {
        "Insert airfoil name", "You must have at least 3 coordinates", "First upper X not equal to zero",
        "First X lower coordinate  not equal to 0.", "Last X upper coordinate  not equal to 100.",
        "Last X lower coordinate  not equal to 100."};
    static CRecordingReporter reporter;
    static CScopedReporter scope(reporter);
    reporter.messages.clear();
    const char* name = kind == TextKind::Cor ? "input.cor" : kind == TextKind::Koo ? "input.koo" : "input.dat";
    CProfilo p;
    const bool accepted = ImportText(p, PutFile(name, data, size), kind);
    Require(reporter.messages.size() <= 6, "an import raised more messages than it has checks", reporter.messages);
    for (const auto& m : reporter.messages)
        Require(checks.count(m.text.c_str()) == 1, "an import said something other than its checks",
                reporter.messages);
    if (!accepted) {
        Require(!reporter.messages.empty(), "a refused import does not say why");
        return;
    }
    Require(reporter.messages.empty(), "an accepted import raised a message", reporter.messages);
    for (const CPointArray* s : {&p.m_upper, &p.m_lower}) {
        for (int i = 0; i < s->GetSize(); ++i)
            Require(std::fabs(s->GetAt(i)->x) <= 150.0 && std::fabs(s->GetAt(i)->y) <= 100.0,
                    "an imported point lies beyond the chord");
    }
    const std::string text = WrittenDat(p);
    reporter.messages.clear();
    CProfilo again;
    const std::string path = PutFile("again.dat", reinterpret_cast<const uint8_t*>(text.data()), text.size());
    const bool reread = again.ImportDatFile(path.c_str(), false, false);
    for (const auto& m : reporter.messages)
        Require(checks.count(m.text.c_str()) == 1, "reading a written airfoil said something other than its checks",
                reporter.messages);
    if (reread)
        WrittenDat(again);
}

} // namespace fuzz
