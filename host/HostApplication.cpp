/*
 * Registers a command with the host, copying its three texts into host strings that live until the
 * call has returned.
 */
#include "host/HostApplication.h"

bool HostApplication::RegisterCommand(std::u16string_view id, std::u16string_view caption,
                                      std::u16string_view hint) const {
  const HostString idText(id), captionText(caption), hintText(hint);
  return Read<VARIANT_BOOL>(&IVGApplication::RegisterCommand, BSTR(idText), BSTR(captionText),
                            BSTR(hintText)) != VARIANT_FALSE;
}
