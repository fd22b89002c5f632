/*
 * Assembles the two dialogs from the shared layout parts. Each builder makes a canvas, fills it,
 * switches the root off, adds the dialog component, connects its controls and activates the root
 * as the last step. That order lets the component wake with its fields already set.
 */
#include "scenes/DialogRoots.h"

#include "foundation/ConfirmationPanel.h"
#include "foundation/MessageBox.h"
#include "platform/ui/UiFactory.h"
#include "scenes/DialogLayout.h"

namespace TeamplateGame {
namespace {

using namespace platform::ui;

// Activates the dialog's root; null when it turned out to be a second copy and is gone.
template <class T>
T* Wake(T& dialog) {
  // Activation can destroy the dialog on the spot, so the plain reference may dangle afterwards;
  // the Ref is taken beforehand and gives null in that case.
  const platform::Ref<T> kept(&dialog);
  dialog.gameObject().SetActive(true);
  return kept.Get();
}

Text* Caption(Button& button) { return button.gameObject().GetComponentInChildren<Text>(true); }

ConfirmationPanel* BuildConfirmation() {
  platform::GameObject& root =
      UiFactory::CreateCanvas("ConfirmationPanel", kConfirmationCanvasOrder)->gameObject();
  platform::GameObject& box = BuildDialogFrame(root, "Panel");
  Text* message = BuildDialogMessage(box);
  platform::GameObject& row = BuildDialogButtonRow(box);
  Button* no = CreateCaptionedButton(row, "NoButton", ButtonStyle::Secondary);
  Button* yes = CreateCaptionedButton(row, "YesButton", ButtonStyle::Primary);
  root.SetActive(false);  // wakes once wired: a second copy then destroys its whole object
  auto* dialog = root.AddComponent<ConfirmationPanel>();
  dialog->msgText = message;
  dialog->yesText = Caption(*yes);
  dialog->noText = Caption(*no);
  dialog->yesButton = yes;
  dialog->noButton = no;
  return Wake(*dialog);
}

MessageBox* BuildMessage() {
  platform::GameObject& root = UiFactory::CreateCanvas("MessageBox", kMessageCanvasOrder)->gameObject();
  platform::GameObject& box = BuildDialogFrame(root, "Panel");
  Image* picture = UiFactory::CreateObject(box, "Image")->AddComponent<Image>();
  picture->preserveAspect = true;
  picture->gameObject().GetComponent<RectTransform>()->Place({0.5f, 0.0f}, {140.0f, 140.0f}, {0.0f, 28.0f},
                                                             {0.5f, 0.0f});
  // Hidden from the start, so a message without a picture shows no empty image.
  picture->gameObject().SetActive(false);
  Text* message = BuildDialogMessage(box);
  platform::GameObject& row = BuildDialogButtonRow(box);
  Button* ok = CreateCaptionedButton(row, "OkButton", ButtonStyle::Primary);
  root.SetActive(false);
  auto* dialog = root.AddComponent<MessageBox>();
  dialog->text = message;
  dialog->textButton = Caption(*ok);
  dialog->image = picture;
  dialog->okButton = ok;
  return Wake(*dialog);
}

}  // namespace

// Braced initializers run left to right, so the confirmation dialog is built and woken before the
// message box; either pointer can be null independently of the other.
DialogRoots BuildDialogRoots() { return {BuildConfirmation(), BuildMessage()}; }

}  // namespace TeamplateGame
