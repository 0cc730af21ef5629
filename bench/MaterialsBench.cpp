// Reading the materials database: a settings file whose count names n
// materials, each with its five keys, at 1,000, 10,000 and 100,000 (the
// largest count read). The cost should grow linearly with n.

#include "wing/model/Materials.h"

#include "core/IniFile.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

void FillDatabase(CIniFile& ini, int count)
{
    ini.WriteInt("MAT", "Num", count);
    char section[32];
    for (int i = 0; i < count; ++i) {
        std::snprintf(section, sizeof section, "MAT_#%i", i);
        ini.WriteInt(section, "Id", i + 1);
        ini.WriteString(section, "Nome", "Balsa");
        ini.WriteString(section, "Descrizione", "");
        ini.WriteInt(section, "TipoPeso", 1);
        ini.WriteDouble(section, "Peso", 125.0);
    }
}

void BM_MaterialsLoad(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    CIniFile ini("materials-bench.ini", 1);
    FillDatabase(ini, count);
    for (auto _ : state) {
        CMaterials list;
        if (!list.LoadFrom(ini) || list.GetSize() != count)
            state.SkipWithError("the database did not load whole");
        benchmark::DoNotOptimize(list.GetAt(count - 1));
    }
    state.SetComplexityN(count);
}
BENCHMARK(BM_MaterialsLoad)->Arg(1000)->Arg(10000)->Arg(CMaterials::kMaxStoredMaterials)->Complexity()->Unit(benchmark::kMillisecond);

} // namespace
