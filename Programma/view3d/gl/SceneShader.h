#pragma once

#include "view3d/Material3D.h"
#include "view3d/Matrix3D.h"

#include "platform/gl/GLDevice.h"

#include <array>
#include <cstdint>
#include <map>

// The fixed-function device's lighting as shader programs: one
// directional light, a global ambient colour, materials with the vertex
// colour as diffuse colour and alpha, the vertex specular colour as
// specular where a vertex carries one, specular highlights seen from the eye
// and normals renormalised; depth mapped from the device's 0..1 to OpenGL's.
class CSceneShader
{
public:
    // Which attributes a vertex layout carries.
    struct Inputs {
        bool normal = false, diffuse = false, specular = false, uv = false;
    };
    struct Light {
        CVector3f direction{-3, 3, -3};  // normalised when set
        CMaterial3D::Colour diffuse{1, 1, 1, 1};
        CMaterial3D::Colour specular{1, 1, 1, 1};
        CMaterial3D::Colour ambient{0, 0, 0, 0};
    };

    // The branches a program is built with: a draw uses the one its states ask for.
    enum : unsigned {
        kTextured = 1,
        kLighting = 2,
        kSpecularOn = 4,
        kNormal = 8,
        kDiffuse = 16,
        kSpecularInput = 32,
        kNone = ~0u
    };

    // False when the programs do not build on the device.
    bool Create(CGLDevice& device);
    bool IsValid() const { return m_valid; }

    void Use(CGLDevice& device);
    // The view is kept for the world matrices and the light set after it.
    void SetTransforms(CGLDevice& device, const CMatrix4f& world, const CMatrix4f& view, const CMatrix4f& projection);
    void SetWorld(CGLDevice& device, const CMatrix4f& world);
    void SetMaterial(CGLDevice& device, const CMaterial3D& material);
    void SetLight(CGLDevice& device, const Light& light);
    // 0xAARRGGBB, as the ambient render state.
    void SetAmbient(CGLDevice& device, uint32_t argb);
    void SetLighting(CGLDevice& device, bool on, bool specular);
    // With a texture the pictures' program is used until the next call without.
    void SetInputs(CGLDevice& device, const Inputs& inputs, bool texture);

private:
    // The program of those branches, built at its first use; null when it does not build.
    const CGLProgram* Program(CGLDevice& device, unsigned key);
    unsigned Key() const;
    // Switches to the program the states ask for.
    void Select(CGLDevice& device);
    void SendMaterial(CGLDevice& device) const;
    void SendLight(CGLDevice& device) const;
    void SendBaseColour(CGLDevice& device) const;

    std::map<unsigned, CGLProgram> m_programs;
    bool m_valid = false;
    unsigned m_inUse = kNone;
    Inputs m_inputs;
    bool m_texture = false;
    CMatrix4f m_world, m_view, m_projection;
    Light m_light;
    CMaterial3D m_material{};
    std::array<float, 4> m_ambient{};
    bool m_lighting = true, m_specular = true;
};
