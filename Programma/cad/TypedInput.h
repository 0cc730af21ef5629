#pragma once

#include "core/Point2D.h"
#include "platform/CString.h"

class CVCalcParser;

// What a typed token becomes: no coordinate (tried as a command word), a
// point, or a coordinate the calculator refused (its error was shown; the
// step is asked again).
enum class TypedCoordinate { NotCoordinate, Point, Refused };

// The typed tokens of a CAD or CAM view's command line: numbers through the
// view's calculator, lengths in feet and inches, angles in degrees, minutes
// and seconds, and points absolute, relative ("@"), polar ("<", ">") or as a
// distance along the cursor's direction.
class CTypedInput {
public:
    // unitFactor: millimetres per drawing unit (1 for millimetres, 25.4 for inches).
    CTypedInput(CVCalcParser& calculator, double unitFactor) : m_calculator(calculator), m_unitFactor(unitFactor) {}

    void SetUnitFactor(double unitFactor) { m_unitFactor = unitFactor; }

    // point comes in as the start value (the cursor, or 0, 0) and goes out as the point.
    TypedCoordinate ParseCoordinate(const CString& token, const CPoint2D& reference, CPoint2D& point) const;
    // 1 with out in drawing units; 0 with out unchanged.
    int ParseLength(const CString& text, double& out) const;
    // 1 with out in degrees; 0 with out unchanged.
    int ParseAngle(const CString& text, double& outDegrees) const;

    // The token evaluated times factor; 0 with out unchanged when refused.
    int ParseLengthToken(const CString& token, double& out, double factor) const;
    // Degrees typed, radians out.
    int ParseAngleToken(const CString& token, double& out) const;
    static int ParseIntToken(const CString& token, int& out);
    static int ParseLongToken(const CString& token, long& out);
    static int ParseTextToken(const CString& token, CString& out);
    // An empty token keeps out (the default answer) and gives 1.
    static int FindOptionLetter(const CString& token, const CString& letters, int& out);

private:
    int Evaluate(const CString& text, double& out) const;

    CVCalcParser& m_calculator;
    double m_unitFactor;
};
