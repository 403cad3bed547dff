#pragma once
// A linked GLSL program with its uniform locations looked up once by name, made from the binary
// kept by an earlier start where there is one (ProgramBinaryCache).
// Needs a current GL context for its whole life.

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/core/Math.h"
#include "engine/render/Mat4.h"

namespace hw {

class ShaderProgram {
public:
    // A program that failed to build is logged with the compiler's message and draws nothing.
    ShaderProgram(const char* vertexSource, const char* fragmentSource, const std::string& name);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    bool Valid() const { return _id != 0; }
    void Use() const;

    void Set(const char* name, int value);
    void Set(const char* name, float value);
    void Set(const char* name, const Vec2& value);
    void Set(const char* name, const Vec3& value);
    void Set(const char* name, float x, float y, float z, float w);
    void Set(const char* name, const Mat4& value);
    void SetMat3(const char* name, const float* columnMajor9);
    void SetArray(const char* name, const Mat4* values, int count);

private:
    int Location(const char* name);

    unsigned _id = 0;
    uint64_t _context = 0;
    std::unordered_map<std::string, int> _locations;
};

}  // namespace hw
