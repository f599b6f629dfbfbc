// SkinImage: the holder of the background picture, a GDI+ image together with
// the memory block its encoded bytes live in, and the picture's size.
// Invariant: memoryBlock is non-zero only while image was decoded from it, and
// the block is freed only after that image has been disposed.
#pragma once

#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include <string>
#include <vector>

class SkinImage {
 public:
  SkinImage() = default;
  SkinImage(const SkinImage&) = delete;
  SkinImage& operator=(const SkinImage&) = delete;

  virtual ~SkinImage();                                           // slot 0: Release
  virtual void CopyFrom(const SkinImage& other);                  // slot 1
  virtual void Release();                                         // slot 2
  virtual bool LoadFromBytes(const std::vector<unsigned char>& bytes);  // slot 3
  virtual bool LoadFromFile(const std::wstring& path);            // slot 4
  virtual void SetImage(Gdiplus::GpImage* newImage);              // slot 5
  virtual Gdiplus::GpImage* GetImage();                           // slot 6
  virtual UINT GetWidth();                                        // slot 7
  virtual UINT GetHeight();                                       // slot 8

  // The global block behind a picture loaded from memory, 0 otherwise.
  HGLOBAL MemoryBlock() const { return memoryBlock; }

 private:
  Gdiplus::GpImage* image = nullptr;
  HGLOBAL memoryBlock = nullptr;
  UINT width = 0;
  UINT height = 0;
};

// The single holder of the background picture.
extern SkinImage* backgroundImage;

// Start-up: makes the empty backgroundImage.
void CreateBackgroundImage();
// Exit: destroys backgroundImage (its image disposed, its block freed).
void DestroyBackgroundImage();
