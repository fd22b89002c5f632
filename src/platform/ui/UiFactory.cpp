/*
 * Builds themed widgets as small trees of objects: CreateObject makes a named child with a
 * RectTransform, and the widget calls add components and child parts to it, then point the control
 * at those parts. Colours, radii and sizes are copied out of the current theme while building, so
 * a widget holds its own values afterwards. The class keeps no state, so the returned pointer is
 * the caller's handle on the widget. Where a control has a starting value or options, these are
 * applied last, once its graphics are in place.
 */
#include "platform/ui/UiFactory.h"

#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/UiTheme.h"

namespace platform::ui {

namespace {

const UiTheme& Theme() { return UiTheme::Current(); }

// Dereferences without a check, so the object must already carry a RectTransform; the objects
// passed here all come from CreateObject, which adds one.
RectTransform& RectOf(GameObject& object) { return *object.GetComponent<RectTransform>(); }

}  // namespace

// Makes a root object instead of going through CreateObject, which needs a parent, so the
// RectTransform is added by hand.
Canvas* UiFactory::CreateCanvas(const std::string& name, int sortingOrder) {
  GameObject* root = GameObject::Create(name);
  root->AddComponent<RectTransform>();
  auto* canvas = root->AddComponent<Canvas>();
  canvas->sortingOrder = sortingOrder;
  canvas->screenMatchMode = ScreenMatchMode::Expand;
  // Only the portrait reference is set; the landscape one stays at the Canvas's own default.
  canvas->portraitReferenceResolution = {1080.0f, 1920.0f};
  return canvas;
}

GameObject* UiFactory::CreateObject(GameObject& parent, const std::string& name) {
  GameObject* object = GameObject::Create(name);
  object->transform().SetParent(&parent.transform(), false);
  object->AddComponent<RectTransform>();
  return object;
}

// No size is set here, unlike the controls below, so the caller has to size the panel or let a
// layout do it.
Image* UiFactory::CreatePanel(GameObject& parent, const std::string& name) {
  auto* image = CreateObject(parent, name)->AddComponent<Image>();
  image->color = Theme().panel;
  image->cornerRadius = Theme().radiusPanel;
  image->shadow = true;
  return image;
}

Text* UiFactory::CreateText(GameObject& parent, const std::string& name, const std::string& text, float size,
                            TextAnchor alignment) {
  GameObject* object = CreateObject(parent, name);
  auto* label = object->AddComponent<Text>();
  label->text(text);
  // A size of zero or less selects the theme's body size, which is what the default argument
  // relies on.
  label->fontSize = size > 0.0f ? size : Theme().fontBody;
  label->color = Theme().text;
  label->alignment = alignment;
  // The starting box is one and a half times the type size high, so 26 gives 39. The widgets below
  // that stretch their label override it.
  RectOf(*object).sizeDelta = {400.0f, label->fontSize * 1.5f};
  return label;
}

Button* UiFactory::CreateButton(GameObject& parent, const std::string& name, const std::string& label,
                                ButtonStyle style) {
  GameObject* object = CreateObject(parent, name);
  RectOf(*object).sizeDelta = {320.0f, Theme().controlHeight};
  auto* background = object->AddComponent<Image>();
  background->cornerRadius = Theme().radiusControl;
  // A style that is neither Primary nor Danger gets the neutral surface colour, so a new
  // ButtonStyle value needs its own branch here.
  background->color = style == ButtonStyle::Primary  ? Theme().primary
                      : style == ButtonStyle::Danger ? Theme().danger
                                                     : Theme().surface;
  auto* button = object->AddComponent<Button>();
  button->targetGraphic = Ref<Graphic>(background);
  Text* text = CreateText(*object, "Text", label, Theme().fontBody, TextAnchor::MiddleCenter);
  // Secondary sits on the neutral surface and takes the normal text colour; the filled styles need
  // the on-primary one.
  text->color = style == ButtonStyle::Secondary ? Theme().text : Theme().textOnPrimary;
  text->wrap = false;
  // The label fills the button less 12 units at each side, so it follows when a caller or layout
  // resizes the button.
  RectOf(text->gameObject()).Stretch(12.0f, 0.0f, 12.0f, 0.0f);
  return button;
}

Toggle* UiFactory::CreateToggle(GameObject& parent, const std::string& name, const std::string& label,
                                bool on) {
  GameObject* object = CreateObject(parent, name);
  RectOf(*object).sizeDelta = {480.0f, Theme().controlHeight};
  auto* hit = object->AddComponent<Image>();  // the whole row takes the tap
  // Fully transparent but still a graphic, so it can catch the pointer across the row; the track
  // and knob opt out of raycasts below.
  hit->color = {0.0f, 0.0f, 0.0f, 0.0f};
  auto* toggle = object->AddComponent<Toggle>();
  // The track is also the targetGraphic, so a transition would act on the same graphic that
  // onColor and offColor are meant for.
  toggle->transition = Transition::None;
  Text* text = CreateText(*object, "Label", label);
  // The right inset of 110 keeps the label clear of the 88-wide track anchored at that side.
  RectOf(text->gameObject()).Stretch(0.0f, 0.0f, 110.0f, 0.0f);

  GameObject* trackObject = CreateObject(*object, "Track");
  RectOf(*trackObject).Place({1.0f, 0.5f}, {88.0f, 48.0f});
  auto* track = trackObject->AddComponent<Image>();
  // Half the height of 48, which makes the ends full half circles; the knob's 19 is likewise half
  // of 38, giving a circle.
  track->cornerRadius = 24.0f;
  track->raycastTarget = false;
  GameObject* knobObject = CreateObject(*trackObject, "Knob");
  RectOf(*knobObject).Place({0.0f, 0.5f}, {38.0f, 38.0f});
  auto* knob = knobObject->AddComponent<Image>();
  knob->cornerRadius = 19.0f;
  knob->color = {1.0f, 1.0f, 1.0f, 1.0f};
  knob->raycastTarget = false;
  toggle->track = Ref<Graphic>(track);
  toggle->knob = Ref<RectTransform>(knobObject->GetComponent<RectTransform>());
  toggle->onColor = Theme().primary;
  toggle->offColor = Theme().surfaceHover;
  toggle->targetGraphic = Ref<Graphic>(track);
  // Comes after the track, knob and colours are assigned, so the first state can be shown on them,
  // and raises no change event for a value the caller chose itself.
  toggle->SetIsOnWithoutNotify(on);
  return toggle;
}

Slider* UiFactory::CreateSlider(GameObject& parent, const std::string& name, float min, float max,
                                float value, bool wholeNumbers) {
  GameObject* object = CreateObject(parent, name);
  RectOf(*object).sizeDelta = {480.0f, 48.0f};
  auto* hit = object->AddComponent<Image>();
  // Invisible, but lets the full 48-unit height take the pointer, not just the thin track.
  hit->color = {0.0f, 0.0f, 0.0f, 0.0f};
  GameObject* trackObject = CreateObject(*object, "Background");
  // Insets of 18 above and below leave 48 - 18 - 18 = 12 units of track, so the radius of 6 rounds
  // its ends fully.
  RectOf(*trackObject).Stretch(0.0f, 18.0f, 0.0f, 18.0f);
  auto* track = trackObject->AddComponent<Image>();
  track->color = Theme().surfaceHover;
  track->cornerRadius = 6.0f;
  track->raycastTarget = false;
  GameObject* fillObject = CreateObject(*trackObject, "Fill");
  RectOf(*fillObject).Stretch();
  // With both x anchors at 0 the fill starts with no width. This must follow Stretch, which sets
  // the anchors to span the whole track.
  RectOf(*fillObject).anchorMax.x = 0.0f;
  auto* fill = fillObject->AddComponent<Image>();
  fill->color = Theme().primary;
  fill->cornerRadius = 6.0f;
  fill->raycastTarget = false;
  GameObject* handleObject = CreateObject(*object, "Handle");
  // The pivot is given as the centre, so the middle of the handle, not its edge, sits on the
  // anchor point.
  RectOf(*handleObject).Place({0.0f, 0.5f}, {36.0f, 36.0f}, {0.0f, 0.0f}, {0.5f, 0.5f});
  auto* handle = handleObject->AddComponent<Image>();
  handle->color = {1.0f, 1.0f, 1.0f, 1.0f};
  handle->cornerRadius = 18.0f;
  handle->shadow = true;
  handle->raycastTarget = false;

  auto* slider = object->AddComponent<Slider>();
  slider->fillRect = Ref<RectTransform>(fillObject->GetComponent<RectTransform>());
  slider->handleRect = Ref<RectTransform>(handleObject->GetComponent<RectTransform>());
  slider->targetGraphic = Ref<Graphic>(handle);
  slider->transition = Transition::ColorTint;
  // The range and the whole-number rule go in before the value, so the value meets the final
  // limits and not the slider's defaults.
  slider->MinValue(min);
  slider->MaxValue(max);
  slider->WholeNumbers(wholeNumbers);
  slider->SetValueWithoutNotify(value);
  return slider;
}

Dropdown* UiFactory::CreateDropdown(GameObject& parent, const std::string& name,
                                    const std::vector<std::string>& options) {
  GameObject* object = CreateObject(parent, name);
  RectOf(*object).sizeDelta = {480.0f, Theme().controlHeight};
  auto* background = object->AddComponent<Image>();
  background->color = Theme().surface;
  background->cornerRadius = Theme().radiusControl;
  auto* dropdown = object->AddComponent<Dropdown>();
  Text* caption = CreateText(*object, "Label", "");
  caption->wrap = false;
  // The left inset is 16 + 4 = 20 with the built-in theme; the 56 on the right keeps the caption
  // out of the end of the box.
  RectOf(caption->gameObject()).Stretch(Theme().spaceMedium + 4.0f, 0.0f, 56.0f, 0.0f);
  dropdown->captionText = Ref<Text>(caption);
  // The caption is linked before the options arrive, so it is already there when they are added.
  dropdown->AddOptions(options);
  return dropdown;
}

InputField* UiFactory::CreateInputField(GameObject& parent, const std::string& name,
                                        const std::string& placeholder, int characterLimit) {
  GameObject* object = CreateObject(parent, name);
  RectOf(*object).sizeDelta = {480.0f, Theme().controlHeight};
  auto* background = object->AddComponent<Image>();
  background->color = Theme().background;
  background->cornerRadius = Theme().radiusControl;
  background->outlineWidth = 1.5f;
  background->outlineColor = Theme().surfaceHover;
  auto* field = object->AddComponent<InputField>();
  field->characterLimit = characterLimit;
  field->caretColor = Theme().primary;
  field->transition = Transition::ColorTint;
  Text* hint = CreateText(*object, "Placeholder", placeholder);
  hint->color = Theme().textMuted;
  hint->wrap = false;
  // The hint and the typed text use the same insets, so typing starts exactly where the hint
  // began; change both together.
  RectOf(hint->gameObject()).Stretch(Theme().spaceMedium + 4.0f, 0.0f, Theme().spaceMedium, 0.0f);
  Text* text = CreateText(*object, "Text", "");
  text->wrap = false;
  RectOf(text->gameObject()).Stretch(Theme().spaceMedium + 4.0f, 0.0f, Theme().spaceMedium, 0.0f);
  field->textComponent = Ref<Text>(text);
  field->placeholder = Ref<Graphic>(hint);
  return field;
}

ScrollRect* UiFactory::CreateScrollView(GameObject& parent, const std::string& name) {
  GameObject* object = CreateObject(parent, name);
  RectOf(*object).sizeDelta = {480.0f, 360.0f};
  auto* background = object->AddComponent<Image>();
  background->color = Theme().background;
  background->cornerRadius = Theme().radiusControl;
  auto* scroll = object->AddComponent<ScrollRect>();
  GameObject* viewport = CreateObject(*object, "Viewport");
  RectOf(*viewport).Stretch(4.0f, 4.0f, 4.0f, 4.0f);
  // Masking the inset viewport and not the outer object clips the rows just inside the background
  // and leaves the background whole.
  viewport->AddComponent<RectMask>();
  GameObject* content = CreateObject(*viewport, "Content");
  RectTransform& rect = RectOf(*content);
  // The anchors span the viewport's width at its y = 0 edge and the pivot lies on that edge, so
  // the content starts flush there and grows away from it. With a zero sizeDelta it is as wide as
  // the viewport and has no height of its own yet.
  rect.anchorMin = {0.0f, 0.0f};
  rect.anchorMax = {1.0f, 0.0f};
  rect.pivot = {0.5f, 0.0f};
  rect.sizeDelta = {0.0f, 0.0f};
  AddColumn(*content, Theme().spaceSmall,
            glm::vec4(Theme().spaceMedium, Theme().spaceSmall, Theme().spaceMedium, Theme().spaceSmall));
  // Sizes the content from the column added just above; without it the height would stay 0 and
  // there would be nothing to scroll.
  content->AddComponent<ContentSizeFitter>();
  scroll->content = Ref<RectTransform>(&rect);
  scroll->viewport = Ref<RectTransform>(viewport->GetComponent<RectTransform>());
  return scroll;
}

ColorPicker* UiFactory::CreateColorPicker(GameObject& parent, const std::string& name) {
  GameObject* object = CreateObject(parent, name);
  RectOf(*object).sizeDelta = {360.0f, 300.0f};
  // Only the outer size is chosen here; the picker is given no theme values by the factory.
  return object->AddComponent<ColorPicker>();
}

// Works on an object that already exists, as the scroll view does with its content.
VerticalLayoutGroup* UiFactory::AddColumn(GameObject& object, float spacing, glm::vec4 padding) {
  auto* group = object.AddComponent<VerticalLayoutGroup>();
  group->spacing = spacing;
  group->padding = padding;
  return group;
}

}  // namespace platform::ui
