#include "view3d/gl/SceneShader.h"

namespace {

const char* const kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec4 diffuse;
layout(location = 3) in vec4 specular;
layout(location = 4) in vec2 uv;
uniform mat4 world;
uniform mat4 view;
uniform mat4 projection;
uniform int hasNormal;
uniform int hasDiffuse;
uniform int hasSpecular;
uniform int lighting;
uniform int specularOn;
uniform vec4 matDiffuse;
uniform vec4 matAmbient;
uniform vec4 matSpecular;
uniform vec4 matEmissive;
uniform float matPower;
uniform vec4 ambient;
uniform vec4 lightDirection;
uniform vec4 lightDiffuse;
uniform vec4 lightSpecular;
uniform vec4 lightAmbient;
out vec4 colour;
out vec4 highlight;
out vec2 texcoord;
void main()
{
    vec4 eyePosition = view * world * vec4(position, 1.0);
    vec4 clip = projection * eyePosition;
    gl_Position = vec4(clip.x, clip.y, 2.0 * clip.z - clip.w, clip.w);
    texcoord = uv;
    vec4 cd = hasDiffuse != 0 ? diffuse : matDiffuse;
    vec4 cs = hasSpecular != 0 ? specular : matSpecular;
    if (lighting == 0) {
        colour = hasDiffuse != 0 ? diffuse : vec4(1.0);
        highlight = hasSpecular != 0 ? vec4(specular.rgb, 0.0) : vec4(0.0);
        return;
    }
    vec3 n = hasNormal != 0 ? mat3(view * world) * normal : vec3(0.0);
    float len = length(n);
    n = len > 0.0 ? n / len : n;
    vec3 toLight = -normalize(mat3(view) * lightDirection.xyz);
    float nl = max(dot(n, toLight), 0.0);
    vec3 c = matEmissive.rgb + ambient.rgb * matAmbient.rgb + lightAmbient.rgb * matAmbient.rgb +
             lightDiffuse.rgb * cd.rgb * nl;
    colour = vec4(clamp(c, 0.0, 1.0), cd.a);
    highlight = vec4(0.0);
    if (specularOn != 0 && nl > 0.0) {
        vec3 h = normalize(normalize(-eyePosition.xyz) + toLight);
        float nh = max(dot(n, h), 0.0);
        highlight = vec4(clamp(lightSpecular.rgb * cs.rgb * pow(nh, matPower), 0.0, 1.0), 0.0);
    }
}
)";

const char* const kFragmentShader = R"(#version 330 core
in vec4 colour;
in vec4 highlight;
in vec2 texcoord;
uniform int textured;
uniform sampler2D picture;
out vec4 fragment;
void main()
{
    vec4 c = colour;
    if (textured != 0)
        c.rgb *= texture(picture, vec2(texcoord.x, 1.0 - texcoord.y)).rgb;
    fragment = vec4(clamp(c.rgb + highlight.rgb, 0.0, 1.0), c.a);
}
)";

std::array<float, 4> Vec(const CMaterial3D::Colour& c)
{
    return {c[0], c[1], c[2], c[3]};
}

}  // namespace

bool CSceneShader::Create(CGLDevice& device)
{
    m_program = device.CreateProgram(kVertexShader, kFragmentShader);
    return m_program.IsValid();
}

void CSceneShader::Use(CGLDevice& device) const
{
    device.UseProgram(m_program);
    device.SetUniform("picture", 0);
}

void CSceneShader::SetTransforms(CGLDevice& device, const CMatrix4f& world, const CMatrix4f& view,
                                 const CMatrix4f& projection) const
{
    device.SetUniform("world", world.Flat());
    device.SetUniform("view", view.Flat());
    device.SetUniform("projection", projection.Flat());
}

void CSceneShader::SetWorld(CGLDevice& device, const CMatrix4f& world) const
{
    device.SetUniform("world", world.Flat());
}

void CSceneShader::SetMaterial(CGLDevice& device, const CMaterial3D& material) const
{
    device.SetUniform("matDiffuse", Vec(material.diffuse));
    device.SetUniform("matAmbient", Vec(material.ambient));
    device.SetUniform("matSpecular", Vec(material.specular));
    device.SetUniform("matEmissive", Vec(material.emissive));
    device.SetUniform("matPower", material.power);
}

void CSceneShader::SetLight(CGLDevice& device, const Light& light) const
{
    const CVector3f d = light.direction.Normalized();
    device.SetUniform("lightDirection", std::array<float, 4>{d.x, d.y, d.z, 0});
    device.SetUniform("lightDiffuse", Vec(light.diffuse));
    device.SetUniform("lightSpecular", Vec(light.specular));
    device.SetUniform("lightAmbient", Vec(light.ambient));
}

void CSceneShader::SetAmbient(CGLDevice& device, uint32_t argb) const
{
    const auto channel = [argb](int shift) { return static_cast<float>((argb >> shift) & 0xFF) / 255.0f; };
    device.SetUniform("ambient", std::array<float, 4>{channel(16), channel(8), channel(0), channel(24)});
}

void CSceneShader::SetLighting(CGLDevice& device, bool on, bool specular) const
{
    device.SetUniform("lighting", on ? 1 : 0);
    device.SetUniform("specularOn", specular ? 1 : 0);
}

void CSceneShader::SetInputs(CGLDevice& device, const Inputs& inputs, bool texture) const
{
    device.SetUniform("hasNormal", inputs.normal ? 1 : 0);
    device.SetUniform("hasDiffuse", inputs.diffuse ? 1 : 0);
    device.SetUniform("hasSpecular", inputs.specular ? 1 : 0);
    device.SetUniform("textured", texture ? 1 : 0);
}
