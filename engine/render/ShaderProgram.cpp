/*
 * Builds a GL program, from a cached binary if one loads and otherwise by compiling and linking,
 * and then feeds its uniforms by name. The setters go through Location, which remembers each
 * lookup, and write to whichever program is current, so Use must come before them. A failed build
 * leaves the id at 0.
 */
#include "engine/render/ShaderProgram.h"

#include <epoxy/gl.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/render/GlContext.h"
#include "engine/render/ProgramBinaryCache.h"

namespace hw {

namespace {

// Returns 0 after logging and deleting a shader that fails, so the caller has nothing to release
// for that stage.
unsigned Compile(GLenum stage, const char* source, const std::string& name) {
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // At least one zeroed char, so the message is a terminated string even when the driver
        // reports no log.
        std::vector<char> log(static_cast<size_t>(length > 0 ? length : 1));
        glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
        Log::Error("Shader \"" + name + "\" (" + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                   ") does not compile: " + log.data());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

ShaderProgram::ShaderProgram(const char* vertexSource, const char* fragmentSource, const std::string& name)
    : _context(GlContext::Current()) {
    _id = ProgramBinaryCache::Load(vertexSource, fragmentSource);
    if (_id) return;
    const bool keep = ProgramBinaryCache::Keeping();
    unsigned vs = Compile(GL_VERTEX_SHADER, vertexSource, name);
    // Compiled even if the vertex stage failed, so one run logs the errors of both.
    unsigned fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, name);
    if (vs && fs) {
        _id = glCreateProgram();
        glAttachShader(_id, vs);
        glAttachShader(_id, fs);
        // The hint only counts for a later link, so it has to precede glLinkProgram.
        if (keep) glProgramParameteri(_id, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
        glLinkProgram(_id);
        GLint ok = 0;
        glGetProgramiv(_id, GL_LINK_STATUS, &ok);
        if (!ok) {
            char log[1024] = {};
            glGetProgramInfoLog(_id, sizeof log, nullptr, log);
            Log::Error("Shader \"" + name + "\" does not link: " + log);
            glDeleteProgram(_id);
            _id = 0;
        }
    }
    if (_id && keep) ProgramBinaryCache::Store(_id, vertexSource, fragmentSource);
    // GL keeps a shader alive while it is attached, so this only marks it, and it goes together
    // with the program.
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
}

ShaderProgram::~ShaderProgram() {
    // Ids belong to their context: under another one the same number could name a different
    // program.
    if (_id && _context == GlContext::Current()) glDeleteProgram(_id);
}

void ShaderProgram::Use() const { glUseProgram(_id); }

int ShaderProgram::Location(const char* name) {
    auto it = _locations.find(name);
    if (it != _locations.end()) return it->second;
    int location = _id ? glGetUniformLocation(_id, name) : -1;
    // A missing uniform is kept as -1 too, so the driver is asked once per name.
    _locations.emplace(name, location);
    return location;
}

void ShaderProgram::Set(const char* name, int value) { glUniform1i(Location(name), value); }
void ShaderProgram::Set(const char* name, float value) { glUniform1f(Location(name), value); }
void ShaderProgram::Set(const char* name, const Vec2& v) { glUniform2f(Location(name), v.x, v.y); }
void ShaderProgram::Set(const char* name, const Vec3& v) { glUniform3f(Location(name), v.x, v.y, v.z); }
void ShaderProgram::Set(const char* name, float x, float y, float z, float w) {
    glUniform4f(Location(name), x, y, z, w);
}
void ShaderProgram::Set(const char* name, const Mat4& m) { glUniformMatrix4fv(Location(name), 1, GL_FALSE, m.M); }
void ShaderProgram::SetArray(const char* name, const Mat4* values, int count) {
    // Reads count matrices in one go from the first, so they must lie back to back.
    if (count > 0) glUniformMatrix4fv(Location(name), count, GL_FALSE, values[0].M);
}
void ShaderProgram::SetMat3(const char* name, const float* m) { glUniformMatrix3fv(Location(name), 1, GL_FALSE, m); }

}  // namespace hw
