/*
 * Checks the binary archive by writing values into a file in memory and reading them back or
 * comparing the raw bytes. The archive works on the caller's file and shares its position, so a
 * test that stores and then loads has to rewind the file in between. Other tests start from
 * hand-written bytes to reach input that a storing archive would not produce, such as cut-off
 * values and oversized counts. Refusals are expected as CArchiveException, with the cause compared
 * where it matters.
 */
#include "platform/Archive.h"
#include "platform/MemFile.h"

#include <cmath>
#include <cstring>
#include <iterator>
#include <gtest/gtest.h>
#include <limits>

namespace {

// Takes ints so that tables can be written as plain numbers; each is cut to its low eight bits.
std::vector<uint8_t> Bytes(std::initializer_list<int> values)
{
    std::vector<uint8_t> out;
    for (int v : values)
        out.push_back(static_cast<uint8_t>(v));
    return out;
}

// Pins the stored format itself, which a round trip cannot do: a reader and writer that were wrong
// in the same way would still agree. The twelve values take 44 bytes, with nothing between them to
// align the wider ones.
TEST(Archive, StoresEveryTypeLittleEndianWithoutPadding)
{
    CMemFile mem;
    CArchive ar(mem, CArchive::store);
    ar << uint8_t{0xAB} << int8_t{-2} << int16_t{-2} << uint16_t{0x1234} << int32_t{-100000}
       << uint32_t{0xDEADBEEF} << int64_t{-2} << uint64_t{0x0102030405060708ull} << 1.5f << -2.0 << true << false;
    // Negative numbers are in two's complement, low byte first: -100000 is 0xFFFE7960, hence 60 79
    // FE FF.
    const std::vector<uint8_t> expected = Bytes({
        0xAB,                                             // uint8
        0xFE,                                             // int8 -2
        0xFE, 0xFF,                                       // int16 -2
        0x34, 0x12,                                       // uint16
        0x60, 0x79, 0xFE, 0xFF,                           // int32 -100000
        0xEF, 0xBE, 0xAD, 0xDE,                           // uint32
        0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,   // int64 -2
        0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01,   // uint64
        0x00, 0x00, 0xC0, 0x3F,                           // float 1.5
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0,   // double -2.0
        0x01, 0x00,                                       // bools, one byte each
    });
    EXPECT_EQ(mem.Data(), expected);
}

// Uses the limits of the integer types, where a wrong width or a lost sign would show.
TEST(Archive, RoundTripOfEveryType)
{
    CMemFile mem;
    {
        // The inner scope ends the storing archive before the file is rewound and given to a
        // loading one.
        CArchive ar(mem, CArchive::store);
        ar << uint8_t{255} << int8_t{-128} << int16_t{-32768} << uint16_t{65535}
           << std::numeric_limits<int32_t>::min() << std::numeric_limits<uint32_t>::max()
           << std::numeric_limits<int64_t>::min() << std::numeric_limits<uint64_t>::max() << -0.1f << 0.1
           << std::numeric_limits<double>::max() << true;
        EXPECT_EQ(ar.NonFiniteStored(), 0);
    }
    mem.SeekToBegin();
    CArchive ar(mem, CArchive::load);
    uint8_t u8;
    int8_t i8;
    int16_t i16;
    uint16_t u16;
    int32_t i32;
    uint32_t u32;
    int64_t i64;
    uint64_t u64;
    float f;
    double d, largest;
    bool b;
    ar >> u8 >> i8 >> i16 >> u16 >> i32 >> u32 >> i64 >> u64 >> f >> d >> largest >> b;
    EXPECT_EQ(u8, 255);
    EXPECT_EQ(i8, -128);
    EXPECT_EQ(i16, -32768);
    EXPECT_EQ(u16, 65535);
    EXPECT_EQ(i32, std::numeric_limits<int32_t>::min());
    EXPECT_EQ(u32, std::numeric_limits<uint32_t>::max());
    EXPECT_EQ(i64, std::numeric_limits<int64_t>::min());
    EXPECT_EQ(u64, std::numeric_limits<uint64_t>::max());
    EXPECT_EQ(f, -0.1f);
    EXPECT_EQ(d, 0.1);   // bit-exact: no text conversion in between
    EXPECT_EQ(largest, std::numeric_limits<double>::max());
    EXPECT_TRUE(b);
    // Nothing left over means that each read took exactly as many bytes as its write had put down.
    EXPECT_EQ(ar.BytesLeft(), 0u);
}

// Storing does not stop at such a value: it is written and counted, so the writer can ask
// afterwards whether the data is fit to keep. Loading throws instead.
TEST(Archive, NumbersThatAreNotFiniteAreCountedWhenStoredAndRefusedWhenRead)
{
    const double doubles[] = {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                              std::numeric_limits<double>::quiet_NaN()};
    CMemFile mem;
    {
        CArchive ar(mem, CArchive::store);
        for (double value : doubles)
            ar << 1.5 << value;
        ar << std::numeric_limits<float>::quiet_NaN() << std::numeric_limits<double>::denorm_min();
        // Three doubles and the float NaN; the smallest denormal is finite and is not counted.
        EXPECT_EQ(ar.NonFiniteStored(), 4);
    }
    mem.SeekToBegin();
    CArchive ar(mem, CArchive::load);
    for (size_t i = 0; i < std::size(doubles); ++i) {
        double good = 0;
        double bad = 7;
        ar >> good;
        // From the second round on, this also shows that a refused value was still consumed: the
        // next read starts at the 1.5 after it.
        EXPECT_EQ(good, 1.5);
        EXPECT_THROW(ar >> bad, CArchiveException) << i;
        EXPECT_EQ(bad, 7) << "the target keeps its value";
    }
    float single = 2;
    EXPECT_THROW(ar >> single, CArchiveException);
    EXPECT_EQ(single, 2);
    double tiny = 0;
    ar >> tiny;
    EXPECT_EQ(tiny, std::numeric_limits<double>::denorm_min());
}

// Runs of doubles in one call give the bytes of one value at a time, for
// runs shorter and longer than the archive's own block.
TEST(Archive, RealRunsMatchSingleValues)
{
    // The lengths cover an empty run, both neighbours of 512, and 1500, which ends partway through
    // a third stretch of 512.
    for (const size_t count : {size_t(0), size_t(1), size_t(511), size_t(512), size_t(513), size_t(1500)}) {
        std::vector<double> values(count);
        for (size_t i = 0; i < count; ++i)
            values[i] = std::ldexp(static_cast<double>(i) - 700.25, static_cast<int>(i % 40) - 20);
        CMemFile single;
        CMemFile run;
        {
            CArchive one(single, CArchive::store);
            for (double v : values)
                one << v;
            CArchive many(run, CArchive::store);
            many.WriteReals(values.data(), values.size());
        }
        // Stops the test on a mismatch, since reading back a wrong run would say nothing more.
        ASSERT_EQ(run.Data(), single.Data()) << count;
        run.SeekToBegin();
        CArchive in(run, CArchive::load);
        // None of the stored values is -1.0, so a place that the read skipped would be noticed.
        std::vector<double> read(count, -1.0);
        in.ReadReals(read.data(), read.size());
        EXPECT_EQ(read, values) << count;
    }
}

// Every place of a run is looked at, among the largest, smallest and
// signed values that are finite.
TEST(Archive, RealRunsFindOneValueThatIsNotFiniteAnywhere)
{
    // Finite values that a careless test of the bits could mistake: the largest ones lie just
    // below infinity, and the negative ones have the sign bit set.
    const double finite[] = {std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::denorm_min(), -0.0, 0.0, -1.0, 3.5e300};
    const double notFinite[] = {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                                std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::quiet_NaN()};
    for (const size_t count : {size_t(1), size_t(3), size_t(4), size_t(5), size_t(9)}) {
        std::vector<double> values(count);
        for (size_t i = 0; i < count; ++i)
            values[i] = finite[i % std::size(finite)];
        // The last round, at == count, leaves the run untouched and checks that finite values
        // alone raise no alarm. With 5 values and at == 3, a negative NaN replaces the -0.0.
        for (size_t at = 0; at <= count; ++at) {
            std::vector<double> run = values;
            if (at < count)
                run[at] = notFinite[at % std::size(notFinite)];
            CMemFile mem;
            CArchive out(mem, CArchive::store);
            out.WriteReals(run.data(), run.size());
            EXPECT_EQ(out.NonFiniteStored(), at < count ? 1 : 0) << count << " values, bad at " << at;
            mem.SeekToBegin();
            CArchive in(mem, CArchive::load);
            std::vector<double> read(count);
            if (at < count)
                EXPECT_THROW(in.ReadReals(read.data(), count), CArchiveException) << count << " values, bad at " << at;
            else
                EXPECT_NO_THROW(in.ReadReals(read.data(), count)) << count << " values";
        }
    }
}

// The count goes up once per bad value, not once per run: a NaN and an infinity among four values
// give 2.
TEST(Archive, RealRunsCountAndRefuseValuesThatAreNotFinite)
{
    const double values[] = {1.0, std::numeric_limits<double>::quiet_NaN(), 2.0,
                             -std::numeric_limits<double>::infinity()};
    CMemFile mem;
    {
        CArchive ar(mem, CArchive::store);
        ar.WriteReals(values, std::size(values));
        EXPECT_EQ(ar.NonFiniteStored(), 2);
    }
    mem.SeekToBegin();
    CArchive ar(mem, CArchive::load);
    double read[4] = {};
    EXPECT_THROW(ar.ReadReals(read, std::size(read)), CArchiveException);
    // The refused read has moved the position, so the file is rewound before the same archive
    // reads again.
    mem.SeekToBegin();
    double shortRun[8] = {};
    // Only 32 bytes are stored, while eight doubles need 64.
    EXPECT_THROW(ar.ReadReals(shortRun, 8), CArchiveException) << "fewer bytes than values";
}

// The byte has to be compared with zero, not copied into the bool, because a bool whose storage
// holds 2 has no defined value.
TEST(Archive, AnyNonZeroByteReadsAsTrue)
{
    CMemFile mem(Bytes({0x02}));
    CArchive ar(mem, CArchive::load);
    bool b = false;
    ar >> b;
    EXPECT_TRUE(b);
}

// Three bytes are present where an int32 needs four. The exception is caught by hand because its
// cause is checked as well as its type.
TEST(Archive, ShortReadThrowsEndOfFile)
{
    CMemFile mem(Bytes({1, 2, 3}));
    CArchive ar(mem, CArchive::load);
    int32_t v = 0;
    try {
        ar >> v;
        FAIL() << "no exception";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
    }
}

// A count is a four-byte number followed by its elements. It is refused when the bytes left could
// not hold that many, so a damaged count is stopped before a caller sizes anything by it.
TEST(Archive, ReadCountRefusesMoreThanTheBytesLeft)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> data;
        uint64_t elementSize;
        bool accepted;
    };
    // In the exact fit, 2 elements of 4 bytes meet 8 bytes left; one byte fewer is refused. The
    // overflowing product is close to 2^72, beyond 64 bits, so multiplying without care would
    // wrap. Size zero is treated as one byte, so 3 elements do not fit in 2 bytes.
    const Case cases[] = {
        {"exact fit", Bytes({2, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8}), 4, true},
        {"one byte short", Bytes({2, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7}), 4, false},
        {"zero count", Bytes({0, 0, 0, 0}), 8, true},
        {"huge count", Bytes({0xFF, 0xFF, 0xFF, 0xFF, 1, 2}), 1, false},
        {"overflowing product", Bytes({0xFF, 0xFF, 0xFF, 0xFF, 1}), uint64_t{1} << 40, false},
        {"zero-size elements still need a byte each", Bytes({3, 0, 0, 0, 1, 2}), 0, false},
    };
    for (const auto& c : cases) {
        CMemFile mem(c.data);
        CArchive ar(mem, CArchive::load);
        if (c.accepted) {
            EXPECT_NO_THROW(ar.ReadCount(c.elementSize)) << c.name;
        } else {
            try {
                ar.ReadCount(c.elementSize);
                ADD_FAILURE() << c.name << ": accepted";
            } catch (const CArchiveException& e) {
                EXPECT_EQ(e.m_cause, CArchiveException::badIndex) << c.name;
            }
        }
    }
}

// Here the count itself is cut off, two bytes out of four, so reading fails before there is a
// number to compare with the bytes left.
TEST(Archive, ReadCountOfTruncatedCountIsEndOfFile)
{
    CMemFile mem(Bytes({1, 0}));
    CArchive ar(mem, CArchive::load);
    EXPECT_THROW(ar.ReadCount(1), CArchiveException);
}

// An archive works in the one direction it was opened for, and the opposite operator throws.
TEST(Archive, WrongDirectionIsRefused)
{
    CMemFile mem(Bytes({1, 2, 3, 4}));
    CArchive loader(mem, CArchive::load);
    EXPECT_TRUE(loader.IsLoading());
    EXPECT_THROW(loader << int32_t{1}, CArchiveException);
    CArchive storer(mem, CArchive::store);
    int32_t v;
    EXPECT_THROW(storer >> v, CArchiveException);
    // The archive refers to the caller's file and not to a copy, which is what lets the other
    // tests rewind it or look at its bytes.
    EXPECT_EQ(storer.GetFile(), &mem);
}

}  // namespace
