/*
 * Fills one scene with samples of what the engine draws. BuildGallery lays out the world items
 * under a camera and then a canvas with the widgets; RegisterGalleryScene puts it in slot 0 of the
 * scene manager, to run when that scene is loaded. Pictures are looked up through Art, which gives
 * an empty sprite for a missing file, and several pieces then fall back to a plain colour. Once
 * built, the scene moves by its components alone: Orbit, the clips and the particle systems. Two
 * click handlers write to the same text.
 */
#include "app/gallery.h"

#include <cmath>
#include <string>

#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/input/collider2d.h"
#include "engine/render/animator.h"
#include "engine/render/asset_paths.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/puppet.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/render/world_text.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_listener.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"

namespace app {

// Entry i belongs to entry i of kGallerySampleNodes: BuildUi puts line i on node i, so a language
// has to move in both arrays together.
const char* const kGallerySamples[4] = {
    "English: The quick doge runs 12 laps for 1.23K coins!",
    "繁體中文：狗狗跑圈賺金幣，升級房屋與城市！",
    "简体中文：狗狗跑圈赚金币，升级房屋与城市！",
    "日本語：ドージがトラックを走ってコインを稼ぐ！",
};
const char* const kGallerySampleNodes[4] = {"TextEN", "TextZH_TW", "TextZH_CH", "TextJP"};

namespace {

using namespace engine;

// The art when its file is there; otherwise nothing, and the caller shows a plain colour.
Sprite Art(const char* bundle, const char* name) {
  Sprite s(bundle, name);
  // Callers test the empty Sprite as false to choose their fallback.
  return AssetPaths::SpriteFile(s).empty() ? Sprite() : s;
}

// Takes 0xRRGGBB. Each cast keeps the low eight bits, so 0xFF9FD0 splits into FF, 9F and D0. The
// alpha must lie between 0 and 1 to fit a byte; it is cut, not rounded: 0.25 gives 63.
Color Hex(unsigned rgb, float a = 1) {
  return Color::FromBytes(static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                          static_cast<uint8_t>(rgb), static_cast<uint8_t>(a * 255));
}

// Moves its node round a circle, so the trail behind it shows.
class Orbit : public Component {
 public:
  Vec2 center{0, 0};
  float radius = 1;
  float speed = 2;  // radians per second
  void Update() override {
    // Scaling by the frame time keeps the pace the same at any frame rate: at 3 radians per second
    // a lap takes about 2.1 seconds.
    angle_ += speed * Time::DeltaTime();
    // The height is squashed to 0.6, so a radius of 1.7 reaches 1.7 to the sides but 1.02 up and
    // down. The position is written anew on each update, so a position set on the node from
    // elsewhere does not last; move center instead.
    node()->SetLocalPosition(
        {center.x + radius * std::cos(angle_), center.y + radius * std::sin(angle_) * 0.6f, 0});
  }

 private:
  float angle_ = 0;
};

// Returns the component so the caller can go on to flip, tint or turn it.
SpriteRenderer* AddSprite(Scene& scene, const char* name, Sprite sprite, Vec2 pos, Vec2 size,
                          int order) {
  Node* n = scene.CreateNode(name);
  n->SetLocalPosition({pos.x, pos.y, 0});
  auto* sr = n->AddComponent<SpriteRenderer>(std::move(sprite));
  sr->size = size;
  // The world items share one scale of orders: background -10, doges 0, particles 5 and 6, trail
  // 7, its star 8, texts 20. A new item needs a place in that row.
  sr->sortingOrder = order;
  return sr;
}

WorldText* AddCaption(Scene& scene, const char* text, Vec2 pos) {
  Node* n = scene.CreateNode(std::string("Caption ") + text);
  n->SetLocalPosition({pos.x, pos.y, 0});
  auto* t = n->AddComponent<WorldText>(text);
  t->fontSize = 0.36f;
  t->style = FontStyle::Bold;
  t->outline = 0.05f;
  t->sortingOrder = 20;
  return t;
}

// The items sit above y 0 because the panel from BuildUi takes up the lower half of the canvas,
// 960 of its 1920 units.
void BuildWorld(Scene& scene) {
  Node* camNode = scene.CreateNode("Main Camera");
  camNode->SetTag("MainCamera");
  // The camera stands back on z because the items are all placed at z 0.
  camNode->SetLocalPosition({0, 0, -10});
  auto* cam = camNode->AddComponent<Camera>();
  cam->orthographicSize = 9.6f;
  cam->backgroundColor = Hex(0x8CD86A);

  // Without this picture no node is made and the camera's background colour shows. The other
  // sprites get their node even when the art is missing.
  if (Sprite bg = Art("city", "Background1"))
    AddSprite(scene, "Background", bg, {0, 4.8f}, {10.8f, 10.4f}, -10);

  // Sprites: plain, flipped, tinted and turned.
  Sprite body = Art("dogebody", "Doge1_1_1");
  // The end of this function looks this node up again by the name "Doge", so the two must change
  // together.
  AddSprite(scene, "Doge", body, {-3.3f, 6.6f}, {2.4f, 2.4f}, 0);
  AddSprite(scene, "DogeFlipped", body, {0, 6.6f}, {2.4f, 2.4f}, 0)->flipX = true;
  SpriteRenderer* tinted =
      AddSprite(scene, "DogeTinted", Art("dogesprite", "Doge1_1_1"), {3.3f, 6.6f}, {2.4f, 2.4f}, 0);
  tinted->color = Hex(0xFF9FD0);
  tinted->node()->SetLocalRotation(-12);
  AddCaption(scene, "sprite", {-3.3f, 5.1f});
  AddCaption(scene, "flip", {0, 5.1f});
  AddCaption(scene, "tint, turn", {3.3f, 5.1f});

  // A puppet: body and a bobbing heart, with an idle and a run clip.
  {
    Node* n = scene.CreateNode("Puppet");
    n->SetLocalPosition({-3.3f, 2.7f, 0});
    auto* p = n->AddComponent<Puppet>();
    // A puppet part, which hides the sprite called body above until the end of this block. The
    // names given to the parts are the ones the clips below use to address them.
    Puppet::Part body;
    body.name = "body";
    body.sprite = Art("dogesprite", "Doge1_1_1");
    body.size = {2.2f, 2.2f};
    p->AddPart(body);
    Puppet::Part heart;
    heart.name = "heart";
    heart.sprite = Art("game", "Heart");
    heart.position = {0.7f, 1.1f};
    heart.size = {0.6f, 0.6f};
    heart.order = 1;
    p->AddPart(heart);
    // Keys are pairs of time and value. The last key falls on the clip's length and repeats the
    // first value, so the clip can start over without a jump. Widening to 1.04 while flattening to
    // 0.96 keeps the area nearly the same.
    AnimationClip idle("idle", 1.2f);
    idle.Scale("body", {{0, {1, 1}}, {0.6f, {1.04f, 0.96f}}, {1.2f, {1, 1}}});
    AnimationClip run("run", 0.4f);
    run.Offset("body", {{0, {0, 0}}, {0.2f, {0, 0.25f}}, {0.4f, {0, 0}}});
    run.Rotation("body", {{0, -6}, {0.2f, 6}, {0.4f, -6}});
    // The heart peaks at 0.3 against 0.25 for the body, at the same moment, 0.2 seconds in.
    run.Offset("heart", {{0, {0, 0}}, {0.2f, {0, 0.3f}}, {0.4f, {0, 0}}});
    p->AddClip(idle);
    p->AddClip(run);
    // The clips are added before they are named here, and the names must match those given above.
    p->SetDefaultClip("idle");
    p->Play("run");
    AddCaption(scene, "puppet", {-3.3f, 1.1f});
  }

  // An animator: a pulse that hands over to a looping idle.
  {
    Node* n = scene.CreateNode("AnimatedCoin");
    n->SetLocalPosition({0, 2.7f, 0});
    auto* sr = n->AddComponent<SpriteRenderer>(Art("game", "Coin"));
    sr->size = {1.6f, 1.6f};
    auto* anim = n->AddComponent<Animator>();
    AnimationClip pulse("Pulse", 0.5f);
    // Swells from 0.6 to 1.3 and settles at 1, while the tint ends at white. The idle clip changes
    // only the rotation, so the coin must be left at its normal size and colour here.
    pulse.Scale("", {{0, {0.6f, 0.6f}}, {0.25f, {1.3f, 1.3f}}, {0.5f, {1, 1}}});
    pulse.Tint("", {{0, Hex(0xFFF3A0)}, {0.5f, Color::White()}});
    // Refers by name to the clip made just below, so renaming that one breaks the handover.
    pulse.Then("Idle");
    AnimationClip spin("Idle", 2, true);
    // Rocks to 12 and back within two seconds rather than going round; equal ends make the loop
    // smooth.
    spin.Rotation("", {{0, 0}, {1, 12}, {2, 0}});
    anim->AddClip(pulse);
    anim->AddClip(spin);
    anim->Play("Pulse");
    AddCaption(scene, "animator", {0, 1.1f});
  }

  // Particles: a coin fountain with gravity and a rising stream of sparkles.
  {
    Node* n = scene.CreateNode("CoinBurst");
    n->SetLocalPosition({3.3f, 2.2f, 0});
    auto* ps = n->AddComponent<ParticleSystem>();
    ps->sprite = Art("game", "Coin");
    ps->loop = true;
    ps->duration = 0.8f;
    // Fourteen coins at the start of each 0.8 second round. They live 0.9 to 1.2 seconds, so a new
    // burst begins before the last one is gone and the fountain never runs dry.
    ps->bursts = {{0, 14}};
    ps->speed = {3, 5};
    ps->direction = 90;
    ps->spread = 70;
    // Strong enough to make the coins fall within their life: one thrown straight up at speed 5
    // turns after about 0.56 seconds, some 1.4 units up.
    ps->gravity = {0, -9};
    ps->lifetime = {0.9f, 1.2f};
    ps->startSize = {0.35f, 0.5f};
    ps->rotationSpeed = {-180, 180};
    // The first two colours are equal, so a coin stays solid for a while and then fades instead of
    // vanishing at once.
    ps->colorOverLife = {Color::White(), Color::White(), Color{1, 1, 1, 0}};
    ps->sortingOrder = 5;
    ps->Play();

    Node* s = scene.CreateNode("Sparkles");
    s->SetLocalPosition({3.3f, 2.0f, 0});
    auto* st = s->AddComponent<ParticleSystem>();
    st->sprite = Art("particle", "Sparkle");
    st->loop = true;
    // A steady stream instead of bursts: 18 a second with a mean life of 1.1 seconds keeps about
    // 20 sparkles in view.
    st->rateOverTime = 18;
    st->radius = 0.6f;
    st->speed = {0.6f, 1.4f};
    st->spread = 40;
    st->lifetime = {0.8f, 1.4f};
    st->startSize = {0.2f, 0.4f};
    st->endSize = 0.2f;
    st->startColor = Hex(0xFFF6B0);
    // Clear at both ends, so sparkles fade in as well as out.
    st->colorOverLife = {Color{1, 1, 1, 0}, Color::White(), Color{1, 1, 1, 0}};
    st->sortingOrder = 6;
    st->Play();
    AddCaption(scene, "particles", {3.3f, 1.1f});
  }

  // A trail behind a star going round.
  {
    Node* n = scene.CreateNode("TrailStar");
    auto* orbit = n->AddComponent<Orbit>();
    auto* sr = n->AddComponent<SpriteRenderer>(Art("game", "Star"));
    sr->size = {0.7f, 0.7f};
    sr->sortingOrder = 8;
    auto* tr = n->AddComponent<TrailRenderer>();
    // At 3 radians per second the trail covers 2.7 radians, a little under half a lap, so the star
    // does not run into its own tail.
    tr->time = 0.9f;
    tr->startWidth = 0.45f;
    tr->endWidth = 0.05f;
    tr->startColor = Hex(0xFF3232);
    tr->endColor = Hex(0x259BFF, 0);
    tr->sortingOrder = 7;
    // The node gets no position of its own, since Orbit writes it; these values replace the
    // defaults of the component.
    orbit->center = {0, 2.9f};
    orbit->radius = 1.7f;
    orbit->speed = 3.0f;
  }

  // World text with an outline; the doges can be tapped (a collider with a tag).
  {
    Node* n = scene.CreateNode("WorldLabel");
    n->SetLocalPosition({0, 4.4f, 0});
    auto* t = n->AddComponent<WorldText>("WorldText: 12.34K");
    t->fontSize = 0.55f;
    t->style = FontStyle::Bold;
    t->color = Hex(0xFFE14D);
    t->outline = 0.07f;
    t->outlineColor = Hex(0x5A2E00);
    t->sortingOrder = 20;
    // Only this first doge gets a tag and a collider. If the name is not found, both are left out
    // without a message. The box repeats the sprite's size of 2.4 and should change with it.
    if (Node* d = scene.FindNode("Doge")) {
      d->SetTag("DogeRun");
      Collider2D::Box(d, {2.4f, 2.4f});
    }
  }
}

// Labels lie on top of buttons, rows and the tap target, so they are taken out of the pointer's
// hit test to let a tap reach what is below. Alignment comes before colour here, the reverse of
// CreateText.
Text* Label(Node* parent, const char* name, const std::string& text, float size, Vec2 pos, Vec2 box,
            TextAnchor align = TextAnchor::MiddleLeft, Color color = Color::White()) {
  Text* t = UiBuilder::CreateText(parent, name, text, size, pos, box, color, align);
  t->raycastTarget = false;
  return t;
}

void BuildUi(Scene& scene) {
  Canvas* canvas = UiBuilder::CreateCanvas(scene, "Canvas", 0, {1080, 1920}, 0);
  Node* root = canvas->node();

  Text* title = Label(root, "Title", "Doges engine gallery", 64, {0, 0}, {1000, 90},
                      TextAnchor::MiddleCenter);
  title->style = FontStyle::Bold;
  title->outlineWidth = 4;
  title->outlineColor = Hex(0x203040, 0.9f);
  auto* trt = title->rectTransform();
  // The anchor moves to the top edge first and the position is set after it, since an offset
  // counts from the anchor. The {0, 0} given at creation is thereby replaced.
  trt->anchorMin = trt->anchorMax = {0.5f, 1};
  trt->SetAnchoredPosition({0, -60});

  Sprite panelArt = Art("ui", "Panel");
  Image* panel = UiBuilder::CreateImage(root, "Panel", panelArt, {0, 0}, {1040, 960},
                                        panelArt ? Color::White() : Hex(0x1E2433, 0.92f));
  auto* prt = panel->rectTransform();
  prt->anchorMin = prt->anchorMax = {0.5f, 0};
  // With the pivot on the bottom edge, the 20 set next is the gap below the panel; with a centred
  // pivot half the panel would hang off the screen.
  prt->pivot = {0.5f, 0};
  prt->SetAnchoredPosition({0, 20});
  Node* p = panel->node();
  // Dark writing suits the panel picture, white the dark plain colour that replaces it.
  Color ink = panelArt ? Hex(0x3A2A1A) : Color::White();

  // Buttons: one that works, one that is disabled (greyed), and the colour swatch.
  Sprite green = Art("ui", "Button_Green");
  Button* play = UiBuilder::CreateButton(p, "ButtonPlay", green, "Play", {-300, 395}, {320, 120});
  if (!green) play->node()->GetComponent<Image>()->color = Hex(0x3DBE4B);
  Button* locked =
      UiBuilder::CreateButton(p, "ButtonLocked", green, "Locked", {60, 395}, {320, 120});
  if (!green) locked->node()->GetComponent<Image>()->color = Hex(0x3DBE4B);
  // Locked has the same art and colour as Play, so its greyed look comes from this call alone.
  locked->SetInteractable(false);
  Label(p, "ButtonsCaption", "button / disabled", 28, {-120, 315}, {600, 40},
        TextAnchor::MiddleCenter, ink);
  // Given no sprite on purpose, so its colour comes from the constant whichever art is installed.
  Image* swatch = UiBuilder::CreateImage(p, "Swatch", Sprite(), {380, 395}, {120, 120});
  swatch->color = Hex(kGallerySwatchRgb);
  Label(p, "SwatchCaption", "swatch", 28, {380, 315}, {200, 40}, TextAnchor::MiddleCenter, ink);

  // Slider and a horizontally filled bar.
  Sprite sliderBg = Art("ui", "SliderBg"), sliderFill = Art("ui", "SliderFill");
  Slider* slider = UiBuilder::CreateSlider(p, "Slider", {-220, 250}, {520, 36}, sliderBg,
                                           sliderFill, Art("ui", "SliderHandle"));
  // Relies on the child names that CreateSlider gives, "Background" here and "Fill Area/Fill"
  // below. A part that is not found is skipped, and one with art keeps its own colours.
  if (auto* bg = slider->node()->Find("Background"); bg && !sliderBg)
    bg->GetComponent<Image>()->color = Hex(0x39414F);
  if (auto* fill = slider->node()->Find("Fill Area/Fill"); fill && !sliderFill)
    fill->GetComponent<Image>()->color = Hex(0xFFB531);
  slider->SetValueWithoutNotify(0.35f);
  Sprite barBack = Art("ui", "ProgressBg"), barFront = Art("ui", "ProgressFill");
  Image* barBg = UiBuilder::CreateImage(p, "BarBack", barBack, {300, 250}, {330, 40},
                                        barBack ? Color::White() : Hex(0x39414F));
  Image* bar = UiBuilder::CreateImage(barBg->node(), "BarFill", barFront, {0, 0}, {330, 40},
                                      barFront ? Color::White() : Hex(0x5CFFF5));
  bar->type = Image::Type::Filled;
  // Fills 214.5 of the 330 units. The "65%" below is separate fixed text and must be changed along
  // with this value.
  bar->fillAmount = 0.65f;
  Text* barText =
      Label(barBg->node(), "BarText", "65%", 28, {0, 0}, {330, 40}, TextAnchor::MiddleCenter);
  barText->style = FontStyle::Bold;
  barText->outlineWidth = 2.5f;
  Label(p, "SliderCaption", "slider / fill", 28, {40, 200}, {600, 40}, TextAnchor::MiddleCenter,
        ink);

  // The four languages.
  for (int i = 0; i < 4; ++i) {
    // The lines sit at y 120, 42, -36 and -114; boxes 72 high at steps of 78 leave a gap of 6.
    Text* t = Label(p, kGallerySampleNodes[i], kGallerySamples[i], 38, {-175, 120.f - 78.f * i},
                    {650, 72}, TextAnchor::MiddleLeft, ink);
    // Lets a long sample shrink from 38 down to 24 to fit its box.
    t->bestFit = true;
    t->minFontSize = 24;
  }

  // A scroll view with a list, scrolled part way.
  ScrollRect* scroll =
      UiBuilder::CreateScrollView(p, "ScrollView", {345, 0}, {300, 330}, {300, 12 * 70.f});
  scroll->node()->GetComponent<Image>()->color = Hex(0x000000, 0.25f);
  Node* content = scroll->content->node();
  Sprite rowArt = Art("ui", "Row");
  // Rows are 62 high at steps of 70, centred from -35 to -805, which fills the content height of
  // 12 * 70 given above. Another row needs both twelves raised.
  for (int i = 0; i < 12; ++i) {
    Image* row = UiBuilder::CreateImage(content, "Row" + std::to_string(i + 1), rowArt,
                                        {0, -35.f - 70.f * i}, {280, 62},
                                        i % 2 ? Hex(0x8FD3FF) : Hex(0xFFD36E));
    auto* rrt = row->rectTransform();
    rrt->anchorMin = rrt->anchorMax = {0.5f, 1};
    // Sets the same offset again, now counted from the top edge that the anchors were just moved
    // to.
    rrt->SetAnchoredPosition({0, -35.f - 70.f * i});
    Label(row->node(), "Text", "Row " + std::to_string(i + 1), 30, {0, 0}, {260, 62},
          TextAnchor::MiddleCenter, Hex(0x3A2A1A));
  }
  // The content is 840 high and the view 330, so 510 units can scroll; 0.7 is a fraction of that
  // range, not a row.
  scroll->SetVerticalNormalizedPosition(0.7f);
  Label(p, "ScrollCaption", "scroll view", 28, {345, -195}, {300, 40}, TextAnchor::MiddleCenter,
        ink);

  // Wrapping and alignment.
  Text* para =
      Label(p, "Paragraph",
            "Long text wraps inside its rectangle and keeps whole words together, line after line.",
            30, {-175, -250}, {650, 110}, TextAnchor::UpperLeft, ink);
  para->wrap = true;
  // The three labels below share this one box and differ only in their anchor. They are 630 wide
  // in 650, which leaves 10 at each side.
  Image* alignBox = UiBuilder::CreateImage(p, "AlignBox", Sprite(), {-175, -350}, {650, 60},
                                           Hex(0x000000, 0.18f));
  Label(alignBox->node(), "AlignLeft", "left", 30, {0, 0}, {630, 60}, TextAnchor::MiddleLeft, ink);
  Label(alignBox->node(), "AlignCenter", "centre", 30, {0, 0}, {630, 60}, TextAnchor::MiddleCenter,
        ink);
  Label(alignBox->node(), "AlignRight", "right", 30, {0, 0}, {630, 60}, TextAnchor::MiddleRight,
        ink);

  // Icons (aspect kept) and a node with pointer listeners.
  const char* icons[3][2] = {{"icon", "Flag1"}, {"icon", "Flag2"}, {"icon", "Flag3"}};
  for (int i = 0; i < 3; ++i) {
    // Centres at x -380, -270 and -160; the last icon ends at -112, clear of the tap target, which
    // starts at 100.
    Image* ic =
        UiBuilder::CreateImage(p, std::string("Icon") + std::to_string(i + 1),
                               Art(icons[i][0], icons[i][1]), {-380.f + 110.f * i, -425}, {96, 96});
    ic->preserveAspect = true;
  }
  Sprite tapArt = Art("game", "ProfitLabelBg");
  Image* tap = UiBuilder::CreateImage(p, "TapTarget", tapArt, {250, -425}, {300, 90},
                                      tapArt ? Color::White() : Hex(0xFF9000));
  tap->preserveAspect = false;
  auto* listener = tap->node()->AddComponent<PointerListener>();
  Text* tapText = Label(tap->node(), "Text", "tap me", 32, {0, 0}, {280, 80},
                        TextAnchor::MiddleCenter, Hex(0x5A2E00));
  tapText->style = FontStyle::Bold;
  // The handlers hold a weak handle because they belong to other nodes and may outlive the text;
  // Get() then gives null and the click does nothing.
  Weak<Text> weakText = tapText;
  listener->onClick.AddListener([weakText](PointerEventData&) {
    if (Text* t = weakText.Get()) t->text = "tapped!";
  });
  // The Play button reports on the tap target's label, so that text shows whichever of the two was
  // pressed last.
  play->onClick.AddListener([weakText] {
    if (Text* t = weakText.Get()) t->text = "played!";
  });
}

}  // namespace

// Nothing is cleared first: a second call on the same scene would add all the nodes again.
void BuildGallery(engine::Scene& scene) {
  BuildWorld(scene);
  BuildUi(scene);
}

// Only registers the builder, so it has to be called before scene 0 is loaded.
void RegisterGalleryScene() {
  engine::SceneManager::Register(0, "Gallery", [](engine::Scene& s) { BuildGallery(s); });
}

}  // namespace app
