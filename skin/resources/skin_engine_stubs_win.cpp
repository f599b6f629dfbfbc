// Background and colour operations not built yet: they do nothing and return 0.
#include "skin/engine/skin_engine.h"

SkinEngine* skinEngine = nullptr;

SkinEngine::~SkinEngine() {}
void SkinEngine::CopyFrom(const SkinEngine&) {}
int SkinEngine::LoadBackgroundFromBytes(const std::vector<unsigned char>&) { return 0; }
int SkinEngine::LoadBackgroundFromFile(const std::wstring&) { return 0; }
void SkinEngine::ApplyBackgroundTint() {}
COLORREF SkinEngine::AverageColor(GpImageHandle*) { return 0; }
int SkinEngine::SetBackgroundColor(COLORREF) { return 0; }
void SkinEngine::SetFaceColor(COLORREF) {}
COLORREF SkinEngine::GetFaceColor() { return 0; }
