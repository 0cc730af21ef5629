#pragma once

#include "airfoils/FoilSequence.h"
#include "platform/CString.h"

#include <array>
#include <functional>

// The working state of the airfoil geometry routines: the buffer airfoil that
// the shape changes edit, the current airfoil that repanelling produces, their
// splines and the derived geometry, all in chord units. One is made per
// operation and dropped afterwards.
class CFoilDesign {
public:
    CFoilDesign();

    // Every field back to its default.
    void Initialize();

    // Splines the buffer, measures it and copies it into the current airfoil;
    // false with 2 points or fewer, or when the copy is refused.
    bool PrepareBuffer();
    // Buffer into the current airfoil, doubled points dropped; refuses (with a
    // message) an empty buffer or one of more than kMaxCurrentFromBuffer points.
    bool abcopy();
    // Leading edge, chord, nose radius and the camber and thickness maxima of
    // the buffer.
    void GeometryParameters();
    // Camber line and half-thickness of the buffer, each sorted by x.
    void GetCamberThickness();
    // Position and spline value of the largest |y| of the points (x sorted);
    // the arrays are 1-based, yp receives the spline derivatives.
    static void GetMaximum(const double* x, double* y, double* yp, int n, double& position, double& value);
    // Corner angles of the buffer; nothing of the system reads the result.
    double CornerAngleCheck() const;

    // Redistributes the buffer onto m_nodeCount nodes spaced by curvature into
    // the current airfoil. False, with a message and the current airfoil as it
    // was, for a buffer it cannot work on.
    bool PanGen();

    // Shape changes of the buffer airfoil; each ends by splining and measuring
    // the buffer again. ScaleThicknessCamber refuses, with a message and
    // nothing changed, a camber target on an airfoil without camber.
    bool ScaleThicknessCamber(double camber, double thickness);
    void ScaleByFactors(double thicknessFactor, double camberFactor);
    void MoveMaxPositions(double camberPosition, double thicknessPosition);
    void SetLERadius(double radius, double blend);
    void BlendLERadius(double blend, double factor);
    void SetTEGap(double gap, double blend);

    static constexpr int kBufferCapacity = 603;
    static constexpr int kCurrentCapacity = 349;
    static constexpr int kMaxCurrentFromBuffer = 300;
    static constexpr int kMaxNodes = 301;
    static constexpr int kDefaultNodeCount = 140;
    static constexpr std::array<double, 7> kDefaultPanelParams = {1.0, 0.15, 0.2, 1.0, 1.0, 1.0, 1.0};

    CFoilSequence m_buffer;
    CFoilSequence m_current;

    // Buffer geometry.
    double m_bufferLeS = 0.0;
    double m_bufferChord = 0.0;
    double m_bufferLeRadius = 0.0;
    double m_maxCamberPos = 0.0;
    double m_maxCamber = 0.0;
    double m_maxThicknessPos = 0.0;
    double m_maxThickness = 0.0;

    // Camber line and half-thickness over x, 1-based.
    int m_camberCount = 0;
    int m_thicknessCount = 0;
    std::array<double, kBufferCapacity + 2> m_camberX{}, m_camberY{}, m_camberYp{};
    std::array<double, kBufferCapacity + 2> m_thicknessX{}, m_thicknessY{}, m_thicknessYp{};

    // Current airfoil geometry.
    double m_currentLeS = 0.0;
    double m_currentLeX = 0.0;
    double m_currentLeY = 0.0;
    double m_currentTeX = 0.0;
    double m_currentTeY = 0.0;
    double m_currentChord = 0.0;

    int m_nodeCount = kDefaultNodeCount;
    std::array<double, 7> m_panelParams = kDefaultPanelParams;

    // Receives diagnostic texts when set; nothing in the program sets it.
    std::function<void(const CString&)> m_messageSink;
    bool m_bufferFlap = false;

private:
    void Message(const CString& text) const;
    void FinishBuffer();
    void FinishCurrent();
    // Why PanGen cannot work on the buffer, or empty.
    CString BufferFault() const;
};
