#pragma once

#include "drawing/render/TextMeasure.h"

#include "drawing/entities/TextMetrics.h"

#include "platform/gui/GuiApplication.h"

#include <gtest/gtest.h>

// Texts measured with the real fonts, as the program does; the measurer is
// taken away again after each test.
class StyledTextTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnsureGuiApplication();
        InstallStyledTextMeasurer();
    }
    void TearDown() override { SetTextMeasurer(nullptr); }
};
