/*
 * Owns a square depth texture and the framebuffer that renders into it. BeginDepthPass makes it
 * the drawing target, and BindForSampling later offers the same texture to a shader for
 * comparison.
 */
#include "Engine/Render/ShadowMap.h"

#include <epoxy/gl.h>

#include <stdexcept>

namespace engine {

ShadowMap::ShadowMap(int size)
    : _size(size)
{
    glGenTextures(1, &_depthTexture);
    glBindTexture(GL_TEXTURE_2D, _depthTexture);
    // The null pointer reserves storage without filling it; BeginDepthPass clears it before use.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Hardware comparison gives filtered (soft-edged) lookups on GL and GLES alike.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    // A lookup yields 1 where the reference is no farther than the stored depth: 0.4 against 0.5
    // is lit, 0.6 is not. With linear filtering, a point midway between four texels of which three
    // pass gets 0.75.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &_fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _depthTexture, 0);
    const GLenum none = GL_NONE;
    // With no colour attachment, drawing and reading colour are both turned off, or desktop GL may
    // call the framebuffer incomplete.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete)
        throw std::runtime_error("shadow map framebuffer incomplete");
}

ShadowMap::~ShadowMap()
{
    glDeleteFramebuffers(1, &_fbo);
    glDeleteTextures(1, &_depthTexture);
}

// Leaves its framebuffer and viewport set, so whoever draws next must bind and size their own.
void ShadowMap::BeginDepthPass() const
{
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    glViewport(0, 0, _size, _size);
    glClear(GL_DEPTH_BUFFER_BIT);
}

void ShadowMap::BindForSampling(int unit) const
{
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, _depthTexture);
    // Back to unit 0, so later texture binds do not replace the map.
    glActiveTexture(GL_TEXTURE0);
}

} // namespace engine
