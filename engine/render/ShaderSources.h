/*
 * Holds vertex and fragment sources in pairs for meshes, coloured triangles, billboards and the
 * screen-space layer. Within a pair the names, types and flat qualifiers of the v_ variables must
 * agree, and the numbered attribute locations must match the vertex layouts the drawing code sets
 * up. The first three pairs place their points with u_viewProj; the overlay maps pixels to clip
 * space itself, turning y over: in an 800 by 600 window, pixel (400, 150) becomes (0, 0.5).
 */
#pragma once

// The renderer's GLSL, written for both "#version 300 es" and "#version 330 core" (ShaderProgram adds
// the first line).
namespace rp::shaders {

// Lit or unlit meshes, drawn instanced: a model matrix and a tint per instance.
inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_model0;
layout(location = 4) in vec4 a_model1;
layout(location = 5) in vec4 a_model2;
layout(location = 6) in vec4 a_model3;
layout(location = 7) in vec4 a_tint;
uniform mat4 u_viewProj;
flat out vec3 v_normal;
out vec2 v_uv;
flat out vec4 v_tint;
out vec3 v_world;
void main() {
  mat4 model = mat4(a_model0, a_model1, a_model2, a_model3);
  vec4 world = model * vec4(a_position, 1.0);
  // The cofactor matrix keeps normals upright under uneven scale (it is the inverse transpose times
  // the determinant; the sign restores mirrored parts).
  mat3 m = mat3(model);
  mat3 cofactor = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
  float mirrored = dot(m[0], cross(m[1], m[2])) < 0.0 ? -1.0 : 1.0;
  v_normal = cofactor * a_normal * mirrored;
  v_uv = a_uv;
  v_tint = a_tint;
  v_world = world.xyz;
  gl_Position = u_viewProj * world;
}
)";

// The flat normal gives each triangle one shade, and it is turned round on back faces so both
// sides are lit. Ambient light follows n.y: 1 takes the sky colour, -1 the ground colour, 0 half
// of each. u_toSun must have unit length, or the sun term is scaled with it. Fog grows linearly
// with distance: with start 20 and end 60, a point 30 away takes (30 - 20) / 40 = 0.25 of the fog
// colour. The 0.001 minimum prevents a division by zero when start and end are equal. Fog leaves
// alpha alone.
inline constexpr const char* kMeshFragment = R"(
flat in vec3 v_normal;
in vec2 v_uv;
flat in vec4 v_tint;
in vec3 v_world;
uniform vec4 u_color;
uniform float u_unlit;
uniform float u_useTexture;
uniform sampler2D u_texture;
uniform vec3 u_toSun;
uniform vec3 u_sunColor;
uniform vec3 u_skyAmbient;
uniform vec3 u_groundAmbient;
uniform vec3 u_cameraPosition;
uniform vec3 u_fog;  // start, end, on
uniform vec3 u_fogColor;
out vec4 o_color;
void main() {
  vec4 base = u_color * v_tint;
  if (u_useTexture > 0.5) base *= texture(u_texture, v_uv);
  vec3 rgb = base.rgb;
  if (u_unlit < 0.5) {
    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing) n = -n;
    float sun = max(dot(n, u_toSun), 0.0);
    vec3 ambient = mix(u_groundAmbient, u_skyAmbient, n.y * 0.5 + 0.5);
    rgb *= ambient + u_sunColor * sun;
  }
  if (u_fog.z > 0.5) {
    float f = clamp((distance(v_world, u_cameraPosition) - u_fog.x) / max(u_fog.y - u_fog.x, 0.001), 0.0, 1.0);
    rgb = mix(rgb, u_fogColor, f);
  }
  o_color = vec4(rgb, base.a);
}
)";

// Unlit triangles with a colour per corner: lines.
inline constexpr const char* kColorVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec4 a_color;
uniform mat4 u_viewProj;
out vec4 v_color;
void main() {
  v_color = a_color;
  gl_Position = u_viewProj * vec4(a_position, 1.0);
}
)";

// Neither light nor fog is applied, so a line keeps its colour at any distance.
inline constexpr const char* kColorFragment = R"(
in vec4 v_color;
out vec4 o_color;
void main() { o_color = v_color; }
)";

// Camera-facing squares, one instance per particle.
inline constexpr const char* kBillboardVertex = R"(
layout(location = 0) in vec2 a_corner;
layout(location = 1) in vec4 a_centerSize;
layout(location = 2) in vec4 a_color;
layout(location = 3) in float a_rotation;
uniform mat4 u_viewProj;
uniform vec3 u_cameraRight;
uniform vec3 u_cameraUp;
out vec2 v_corner;
out vec4 v_color;
void main() {
  float c = cos(a_rotation);
  float s = sin(a_rotation);
  vec2 turned = vec2(a_corner.x * c - a_corner.y * s, a_corner.x * s + a_corner.y * c);
  vec3 world = a_centerSize.xyz + (u_cameraRight * turned.x + u_cameraUp * turned.y) * a_centerSize.w;
  v_corner = a_corner;
  v_color = a_color;
  gl_Position = u_viewProj * vec4(world, 1.0);
}
)";

// Corners run from -0.5 to 0.5, so the top left (-0.5, 0.5) samples (0, 0), the picture's top row.
// They are passed on unrotated, which makes the picture turn with its square. Without a texture
// the square becomes a soft disc: full alpha up to 0.3 from the centre, half at 0.4, none from
// 0.5. Almost invisible fragments are discarded and write nothing at all.
inline constexpr const char* kBillboardFragment = R"(
in vec2 v_corner;
in vec4 v_color;
uniform float u_useTexture;
uniform sampler2D u_texture;
out vec4 o_color;
void main() {
  vec4 color = v_color;
  if (u_useTexture > 0.5) {
    color *= texture(u_texture, vec2(v_corner.x + 0.5, 0.5 - v_corner.y));
  } else {
    color.a *= 1.0 - smoothstep(0.3, 0.5, length(v_corner));
  }
  if (color.a <= 0.002) discard;
  o_color = color;
}
)";

// The screen-space layer in window pixels from the top left.
inline constexpr const char* kOverlayVertex = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec2 u_screenSize;
out vec2 v_uv;
out vec4 v_color;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = vec4(a_position.x / u_screenSize.x * 2.0 - 1.0, 1.0 - a_position.y / u_screenSize.y * 2.0, 0.0, 1.0);
}
)";

// The texture is sampled without a switch to turn it off, so a plain coloured shape needs a white
// texel bound to keep its own colour.
inline constexpr const char* kOverlayFragment = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
out vec4 o_color;
void main() { o_color = v_color * texture(u_texture, v_uv); }
)";

}  // namespace rp::shaders
