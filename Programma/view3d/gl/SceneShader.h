#pragma once

#include "view3d/Material3D.h"
#include "view3d/Matrix3D.h"

#include "platform/gl/GLDevice.h"

#include <cstdint>

// The fixed-function device's lighting as one shader program: one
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

    // False, with the compiler's message in the program, when it does not build.
    bool Create(CGLDevice& device);
    bool IsValid() const { return m_program.IsValid(); }
    const CGLProgram& Program() const { return m_program; }

    void Use(CGLDevice& device) const;
    void SetTransforms(CGLDevice& device, const CMatrix4f& world, const CMatrix4f& view, const CMatrix4f& projection) const;
    void SetWorld(CGLDevice& device, const CMatrix4f& world) const;
    void SetMaterial(CGLDevice& device, const CMaterial3D& material) const;
    void SetLight(CGLDevice& device, const Light& light) const;
    // 0xAARRGGBB, as the ambient render state.
    void SetAmbient(CGLDevice& device, uint32_t argb) const;
    void SetLighting(CGLDevice& device, bool on, bool specular) const;
    void SetInputs(CGLDevice& device, const Inputs& inputs, bool texture) const;

private:
    CGLProgram m_program;
};
