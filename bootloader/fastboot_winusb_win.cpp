#include "bootloader/fastboot_winusb_win.h"

#include <windows.h>
#include <setupapi.h>
#include <winusb.h>

#include "bootloader/usb_descriptors.h"
#include "common/scoped_win.h"

namespace {

// the device interface class of the Android USB driver (debugging and bootloader alike)
const GUID kAndroidUsbClass = {0xF72FE0D4, 0xCBCB, 0x407D, {0x88, 0x14, 0x9E, 0xD6, 0x73, 0xD0, 0xDD, 0x6B}};

constexpr UCHAR kDeviceDescriptor = 1, kConfigurationDescriptor = 2, kStringDescriptor = 3;
constexpr USHORT kEnglishUs = 0x0409;
constexpr int kFirstTransferMs = 5000;
// ERROR_NO_SUCH_DEVICE, which not every mingw header names
constexpr DWORD kNoSuchDevice = 433;
// a multiple of every bulk packet size (64, 512, 1024): a longer answer than
// the protocol allows still arrives whole, and the session refuses it
constexpr ULONG kReadBufferSize = 1024;

class ScopedWinUsb {
 public:
  ScopedWinUsb() = default;
  ~ScopedWinUsb() {
    if (handle_) WinUsb_Free(handle_);
  }
  ScopedWinUsb(const ScopedWinUsb&) = delete;
  ScopedWinUsb& operator=(const ScopedWinUsb&) = delete;
  WINUSB_INTERFACE_HANDLE get() const { return handle_; }
  WINUSB_INTERFACE_HANDLE* out() { return &handle_; }

 private:
  WINUSB_INTERFACE_HANDLE handle_ = nullptr;
};

// A device opened with WinUSB (the file first, freed last).
struct OpenDevice {
  ScopedHandle file;
  ScopedWinUsb usb;
  USB_INTERFACE_DESCRIPTOR held{};  // the interface that WinUSB holds
};

// Opens the device and reads the interface that WinUSB holds; false with the
// Win32 error when it cannot.
bool Open(const std::wstring& path, OpenDevice& device, DWORD& error) {
  device.file.reset(CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OVERLAPPED, nullptr));
  if (!device.file || !WinUsb_Initialize(device.file.get(), device.usb.out()) ||
      !WinUsb_QueryInterfaceSettings(device.usb.get(), 0, &device.held)) {
    error = GetLastError();
    return false;
  }
  return true;
}

bool IsBootloader(const OpenDevice& device) {
  return IsBootloaderClass(device.held.bInterfaceClass, device.held.bInterfaceSubClass,
                           device.held.bInterfaceProtocol);
}

std::vector<uint8_t> Descriptor(const OpenDevice& device, UCHAR type, UCHAR index, USHORT language, ULONG size) {
  std::vector<uint8_t> bytes(size);
  ULONG got = 0;
  if (!WinUsb_GetDescriptor(device.usb.get(), type, index, language, bytes.data(), size, &got)) got = 0;
  bytes.resize(got);
  return bytes;
}

// the bootloader's pipes: from the configuration descriptor, for the interface
// that WinUSB holds; else from what WinUSB says of that interface's pipes
std::optional<BootloaderInterface> Pipes(const OpenDevice& device) {
  const std::vector<uint8_t> head = Descriptor(device, kConfigurationDescriptor, 0, 0, 9);
  if (head.size() == 9) {
    const ULONG total = static_cast<ULONG>(head[2] | (head[3] << 8));
    const std::optional<BootloaderInterface> found =
        FindBootloaderInterface(Descriptor(device, kConfigurationDescriptor, 0, 0, total));
    if (found && found->number == device.held.bInterfaceNumber) return found;
  }
  BootloaderInterface pipes;
  bool in = false, out = false;
  for (UCHAR i = 0; i < device.held.bNumEndpoints; ++i) {
    WINUSB_PIPE_INFORMATION pipe{};
    if (!WinUsb_QueryPipe(device.usb.get(), 0, i, &pipe) || pipe.PipeType != UsbdPipeTypeBulk) continue;
    if (USB_ENDPOINT_DIRECTION_IN(pipe.PipeId) && !in) {
      in = true;
      pipes.bulkIn = pipe.PipeId;
      pipes.maxPacketIn = pipe.MaximumPacketSize;
    } else if (!USB_ENDPOINT_DIRECTION_IN(pipe.PipeId) && !out) {
      out = true;
      pipes.bulkOut = pipe.PipeId;
      pipes.maxPacketOut = pipe.MaximumPacketSize;
    }
  }
  if (!in || !out) return std::nullopt;
  pipes.number = device.held.bInterfaceNumber;
  return pipes;
}

TransportStatus StatusOf(DWORD error) {
  switch (error) {
    case ERROR_SEM_TIMEOUT:
      return TransportStatus::TimedOut;
    case ERROR_DEVICE_NOT_CONNECTED:
    case kNoSuchDevice:
    case ERROR_GEN_FAILURE:
    case ERROR_BAD_COMMAND:
    case ERROR_FILE_NOT_FOUND:
    case ERROR_INVALID_HANDLE:
    case ERROR_OPERATION_ABORTED:
      return TransportStatus::Gone;
    default:
      return TransportStatus::Error;
  }
}

class WinUsbTransport : public FastbootTransport {
 public:
  WinUsbTransport(std::unique_ptr<OpenDevice> device, const BootloaderInterface& pipes)
      : device_(std::move(device)), pipes_(pipes) {}

  // the bound of both pipes' transfers until a call asks for another
  bool SetTimeouts(int ms) {
    return SetTimeout(pipes_.bulkIn, inTimeout_, ms) && SetTimeout(pipes_.bulkOut, outTimeout_, ms);
  }

  TransportStatus Send(const std::string& message, int timeoutMs) override {
    if (gone_) return TransportStatus::Gone;
    if (!SetTimeout(pipes_.bulkOut, outTimeout_, timeoutMs)) return Failed(GetLastError());
    std::string bytes = message;
    ULONG written = 0;
    if (!WinUsb_WritePipe(device_->usb.get(), pipes_.bulkOut, reinterpret_cast<PUCHAR>(&bytes[0]),
                          static_cast<ULONG>(bytes.size()), &written, nullptr))
      return Failed(GetLastError());
    return written == bytes.size() ? TransportStatus::Ok : TransportStatus::Error;
  }

  TransportStatus Receive(std::string& message, int timeoutMs) override {
    if (gone_) return TransportStatus::Gone;
    if (!SetTimeout(pipes_.bulkIn, inTimeout_, timeoutMs)) return Failed(GetLastError());
    UCHAR buffer[kReadBufferSize];
    ULONG got = 0;
    if (!WinUsb_ReadPipe(device_->usb.get(), pipes_.bulkIn, buffer, sizeof buffer, &got, nullptr))
      return Failed(GetLastError());
    message.assign(reinterpret_cast<const char*>(buffer), got);
    return TransportStatus::Ok;
  }

 private:
  // PIPE_TRANSFER_TIMEOUT of the pipe, set only when it changes
  bool SetTimeout(UCHAR pipe, ULONG& current, int ms) {
    // (0 would mean no bound at all)
    ULONG wanted = ms > 0 ? static_cast<ULONG>(ms) : 1;
    if (wanted == current) return true;
    if (!WinUsb_SetPipePolicy(device_->usb.get(), pipe, PIPE_TRANSFER_TIMEOUT, sizeof wanted, &wanted)) return false;
    current = wanted;
    return true;
  }

  TransportStatus Failed(DWORD error) {
    const TransportStatus status = StatusOf(error);
    if (status == TransportStatus::Gone) gone_ = true;
    return status;
  }

  std::unique_ptr<OpenDevice> device_;
  BootloaderInterface pipes_;
  ULONG inTimeout_ = 0, outTimeout_ = 0;
  bool gone_ = false;
};

}  // namespace

std::vector<AttachedBootloader> ListUsbBootloaders() {
  std::vector<AttachedBootloader> found;
  DeviceInfoSet set(SetupDiGetClassDevsW(&kAndroidUsbClass, nullptr, nullptr, DIGCF_PRESENT | DIGCF_DEVICEINTERFACE));
  if (set.get() == INVALID_HANDLE_VALUE) return found;
  SP_DEVICE_INTERFACE_DATA data{};
  data.cbSize = sizeof data;
  for (DWORD i = 0; SetupDiEnumDeviceInterfaces(set.get(), nullptr, &kAndroidUsbClass, i, &data); ++i) {
    DWORD size = 0;
    SetupDiGetDeviceInterfaceDetailW(set.get(), &data, nullptr, 0, &size, nullptr);
    if (size < sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W)) continue;
    std::vector<BYTE> buffer(size);
    auto* detail = reinterpret_cast<SP_DEVICE_INTERFACE_DETAIL_DATA_W*>(buffer.data());
    detail->cbSize = sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W);
    if (!SetupDiGetDeviceInterfaceDetailW(set.get(), &data, detail, size, nullptr, nullptr)) continue;

    AttachedBootloader bootloader;
    bootloader.devicePath = detail->DevicePath;
    OpenDevice device;
    DWORD error = 0;
    if (!Open(bootloader.devicePath, device, error) || !IsBootloader(device)) continue;
    const std::vector<uint8_t> descriptor = Descriptor(device, kDeviceDescriptor, 0, 0, 18);
    if (const std::optional<UsbDeviceIds> ids = ReadDeviceDescriptor(descriptor.data(), descriptor.size())) {
      bootloader.vendorId = ids->vendorId;
      bootloader.productId = ids->productId;
      if (ids->serialIndex != 0) {
        const std::vector<uint8_t> serial = Descriptor(device, kStringDescriptor, ids->serialIndex, kEnglishUs, 255);
        bootloader.serial = StringDescriptorText(serial.data(), serial.size());
      }
    }
    found.push_back(std::move(bootloader));
  }
  return found;
}

std::unique_ptr<FastbootTransport> OpenUsbBootloader(const std::wstring& devicePath, std::wstring& reason) {
  auto device = std::make_unique<OpenDevice>();
  DWORD error = 0;
  if (!Open(devicePath, *device, error)) {
    if (error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION || error == ERROR_BUSY)
      reason = L"引导程序正被其他程序使用：请关闭其他手机助手软件，然后重新读取";
    else if (error == ERROR_FILE_NOT_FOUND || error == ERROR_DEVICE_NOT_CONNECTED || error == kNoSuchDevice)
      reason = L"处于引导程序模式的手机已断开";
    else
      reason = L"无法打开处于引导程序模式的手机（错误 " + std::to_wstring(error) + L"）：请重新插拔数据线";
    return nullptr;
  }
  if (!IsBootloader(*device)) {
    reason = L"该设备不是处于引导程序模式的手机";
    return nullptr;
  }
  const std::optional<BootloaderInterface> pipes = Pipes(*device);
  if (!pipes) {
    reason = L"处于引导程序模式的手机没有可用的数据通道：请重新插拔数据线";
    return nullptr;
  }
  if (pipes->alternateSetting != 0 && !WinUsb_SetCurrentAlternateSetting(device->usb.get(), pipes->alternateSetting)) {
    reason = L"无法选择引导程序的接口设置：请重新插拔数据线";
    return nullptr;
  }
  auto transport = std::make_unique<WinUsbTransport>(std::move(device), *pipes);
  if (!transport->SetTimeouts(kFirstTransferMs)) {
    reason = L"无法设置引导程序数据通道的时限：请重新插拔数据线";
    return nullptr;
  }
  return transport;
}
