#include "view3d/gl/SceneShader.h"

#include <string>

namespace {

// What depends on the draw alone (the world-view matrix, the normals' matrix,
// the light in eye space, the colour before the diffuse term) comes in as
// uniforms: the device's vertex stage would work it out again at every vertex.
// What the draw's states decide (lighting, specular, the vertex layout) is
// compiled in: a software device works through both sides of a branch at
// every vertex, even when a uniform decides it.
// Without a texture the specular colour is added at the vertex: interpolated
// sums are the sums of the interpolated terms, and one output costs the
// rasteriser half what two do. Outputs are not clamped before the pixel.
const char* const kVertexShader = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec4 diffuse;
layout(location = 3) in vec4 specular;
layout(location = 4) in vec2 uv;
uniform mat4 worldView;
uniform mat3 normalMatrix;
uniform mat4 projection;
uniform vec4 matDiffuse;
uniform vec4 matSpecular;
uniform float matPower;
uniform vec3 baseColour;
uniform vec3 toLight;
uniform vec4 lightDiffuse;
uniform vec4 lightSpecular;
out vec4 colour;
#if TEXTURED
out vec4 highlight;
out vec2 texcoord;
#else
vec4 highlight;
#endif
void main()
{
    vec4 eyePosition = worldView * vec4(position, 1.0);
    vec4 clip = projection * eyePosition;
    gl_Position = vec4(clip.x, clip.y, 2.0 * clip.z - clip.w, clip.w);
#if TEXTURED
    texcoord = uv;
#endif
#if HAS_DIFFUSE
    vec4 cd = diffuse;
#else
    vec4 cd = matDiffuse;
#endif
#if LIGHTING && HAS_NORMAL
    vec3 n = normalMatrix * normal;
    float len = length(n);
    n = len > 0.0 ? n / len : n;
    float nl = max(dot(n, toLight), 0.0);
    colour = vec4(clamp(baseColour + lightDiffuse.rgb * cd.rgb * nl, 0.0, 1.0), cd.a);
    highlight = vec4(0.0);
#if SPECULAR_ON
    if (nl > 0.0) {
#if HAS_SPECULAR
        vec4 cs = specular;
#else
        vec4 cs = matSpecular;
#endif
        vec3 h = normalize(normalize(-eyePosition.xyz) + toLight);
        float nh = max(dot(n, h), 0.0);
        highlight = vec4(clamp(lightSpecular.rgb * cs.rgb * pow(nh, matPower), 0.0, 1.0), 0.0);
    }
#endif
#elif LIGHTING
    // Without a normal no light falls on the vertex and no highlight shows.
    colour = vec4(clamp(baseColour, 0.0, 1.0), cd.a);
    highlight = vec4(0.0);
#else
#if HAS_DIFFUSE
    colour = diffuse;
#else
    colour = vec4(1.0);
#endif
#if HAS_SPECULAR
    highlight = vec4(specular.rgb, 0.0);
#else
    highlight = vec4(0.0);
#endif
#endif
#if !TEXTURED
    colour.rgb += highlight.rgb;
#endif
}
)";

// Two fragment stages: a software device runs both sides of a branch, so a
// texture test would sample at every pixel of every untextured part.
const char* const kPlainFragmentShader = R"(#version 330 core
in vec4 colour;
out vec4 fragment;
void main()
{
    fragment = vec4(clamp(colour.rgb, 0.0, 1.0), colour.a);
}
)";

const char* const kTexturedFragmentShader = R"(#version 330 core
in vec4 colour;
in vec4 highlight;
in vec2 texcoord;
uniform sampler2D picture;
out vec4 fragment;
void main()
{
    vec3 c = colour.rgb * texture(picture, vec2(texcoord.x, 1.0 - texcoord.y)).rgb;
    fragment = vec4(clamp(c + highlight.rgb, 0.0, 1.0), colour.a);
}
)";

std::array<float, 4> Vec(const CMaterial3D::Colour& c)
{
    return {c[0], c[1], c[2], c[3]};
}

std::string VertexSource(unsigned key)
{
    const auto flag = [key](const char* name, unsigned bit) {
        return std::string("#define ") + name + ((key & bit) ? " 1\n" : " 0\n");
    };
    return std::string("#version 330 core\n") + flag("TEXTURED", CSceneShader::kTextured) +
           flag("LIGHTING", CSceneShader::kLighting) + flag("SPECULAR_ON", CSceneShader::kSpecularOn) +
           flag("HAS_NORMAL", CSceneShader::kNormal) + flag("HAS_DIFFUSE", CSceneShader::kDiffuse) +
           flag("HAS_SPECULAR", CSceneShader::kSpecularInput) + kVertexShader;
}

}  // namespace

bool CSceneShader::Create(CGLDevice& device)
{
    m_programs.clear();
    m_inUse = kNone;
    // The plainest and the pictures' versions are built now, so a device that
    // cannot build them is known before anything is drawn.
    m_valid = Program(device, kLighting | kSpecularOn) && Program(device, kTextured | kLighting | kSpecularOn | kDiffuse);
    if (!m_valid)
        m_programs.clear();
    return m_valid;
}

const CGLProgram* CSceneShader::Program(CGLDevice& device, unsigned key)
{
    auto found = m_programs.find(key);
    if (found == m_programs.end()) {
        const std::string vertex = VertexSource(key);
        found = m_programs
                    .emplace(key, device.CreateProgram(vertex.c_str(), (key & kTextured) ? kTexturedFragmentShader
                                                                                          : kPlainFragmentShader))
                    .first;
    }
    return found->second.IsValid() ? &found->second : nullptr;
}

unsigned CSceneShader::Key() const
{
    const auto bit = [](bool on, unsigned value) { return on ? value : 0u; };
    return bit(m_texture, kTextured) | bit(m_lighting, kLighting) | bit(m_lighting && m_specular, kSpecularOn) |
           bit(m_inputs.normal, kNormal) | bit(m_inputs.diffuse, kDiffuse) | bit(m_inputs.specular, kSpecularInput);
}

void CSceneShader::Select(CGLDevice& device)
{
    const unsigned key = Key();
    if (key == m_inUse || !m_valid)
        return;
    // Uniforms belong to their program: the next one is given them all.
    m_inUse = key;
    const CGLProgram* program = Program(device, key);
    if (!program) {
        device.UseProgram(CGLProgram());  // nothing is drawn rather than drawn wrong
        return;
    }
    device.UseProgram(*program);
    if (key & kTextured)
        device.SetUniform("picture", 0);
    device.SetUniform("projection", m_projection.Flat());
    SetWorld(device, m_world);
    SendMaterial(device);
    SendLight(device);
}

void CSceneShader::Use(CGLDevice& device)
{
    m_texture = false;
    m_inputs = Inputs{};
    m_inUse = kNone;
    Select(device);
}

void CSceneShader::SetTransforms(CGLDevice& device, const CMatrix4f& world, const CMatrix4f& view,
                                 const CMatrix4f& projection)
{
    m_view = view;
    m_projection = projection;
    device.SetUniform("projection", projection.Flat());
    SetWorld(device, world);
    SendLight(device);
}

void CSceneShader::SetWorld(CGLDevice& device, const CMatrix4f& world)
{
    m_world = world;
    const CMatrix4f worldView = world * m_view;
    device.SetUniform("worldView", worldView.Flat());
    std::array<float, 9> normals;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            normals[size_t(3 * r + c)] = worldView.m[r][c];
    device.SetUniform("normalMatrix", normals);
}

void CSceneShader::SetMaterial(CGLDevice& device, const CMaterial3D& material)
{
    m_material = material;
    SendMaterial(device);
}

void CSceneShader::SendMaterial(CGLDevice& device) const
{
    device.SetUniform("matDiffuse", Vec(m_material.diffuse));
    device.SetUniform("matSpecular", Vec(m_material.specular));
    device.SetUniform("matPower", m_material.power);
    SendBaseColour(device);
}

void CSceneShader::SetLight(CGLDevice& device, const Light& light)
{
    m_light = light;
    m_light.direction = light.direction.Normalized();
    SendLight(device);
}

void CSceneShader::SendLight(CGLDevice& device) const
{
    const CVector3f toLight = m_view.TransformNormal(m_light.direction).Normalized();
    device.SetUniform("toLight", std::array<float, 3>{-toLight.x, -toLight.y, -toLight.z});
    device.SetUniform("lightDiffuse", Vec(m_light.diffuse));
    device.SetUniform("lightSpecular", Vec(m_light.specular));
    SendBaseColour(device);
}

void CSceneShader::SetAmbient(CGLDevice& device, uint32_t argb)
{
    const auto channel = [argb](int shift) { return static_cast<float>((argb >> shift) & 0xFF) / 255.0f; };
    m_ambient = {channel(16), channel(8), channel(0), channel(24)};
    SendBaseColour(device);
}

void CSceneShader::SendBaseColour(CGLDevice& device) const
{
    // Emissive plus the global and the light's ambient, both on the material's ambient.
    std::array<float, 3> base;
    for (size_t i = 0; i < 3; ++i)
        base[i] = m_material.emissive[i] + m_ambient[i] * m_material.ambient[i] + m_light.ambient[i] * m_material.ambient[i];
    device.SetUniform("baseColour", base);
}

void CSceneShader::SetLighting(CGLDevice& device, bool on, bool specular)
{
    m_lighting = on;
    m_specular = specular;
    Select(device);
}

void CSceneShader::SetInputs(CGLDevice& device, const Inputs& inputs, bool texture)
{
    m_inputs = inputs;
    m_texture = texture;
    Select(device);
}
