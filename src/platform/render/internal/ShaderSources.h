#pragma once
// GLSL sources of the renderer's programs, in the subset GLSL 3.30 core and GLSL ES 3.00
// share (the version line and precision are added by ShaderProgram::Build).
namespace platform::shaders {

extern const char* const kCommon;      // sky, fog, depth and tone mapping: put before lit fragment sources
extern const char* const kMeshVertex;  // lit and unlit meshes; SKINNED adds GPU skinning
extern const char* const kStandardFragment;  // metallic-roughness lighting, shadows, projectors, fog
extern const char* const kUnlitFragment;
extern const char* const kWaterFragment;
extern const char* const kShadowFragment;  // depth only, after kMeshVertex
extern const char* const kSkyVertex;       // one full-screen triangle
extern const char* const kSkyFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
extern const char* const k2DVertex;
extern const char* const k2DFragment;

}  // namespace platform::shaders
