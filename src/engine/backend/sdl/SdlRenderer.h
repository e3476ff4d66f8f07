#pragma once
// Draws a draw list with an SDL renderer: screen units scaled by window width / 1280, sprites from the sprite
// store (the double-size pictures when a unit is more than a pixel) or painted in code (StandIns), text from
// textures kept by text, pixel size and style (a 28 px line costs tens of microseconds to lay out and render;
// drawing a kept texture costs almost nothing).
#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/DrawList.h"
#include "engine/backend/sdl/CopyKey.h"
#include "engine/backend/sdl/SoftBlend.h"
#include "engine/backend/sdl/SoftStretch.h"
#include "engine/backend/sdl/SoftTurn.h"
#include "engine/backend/sdl/StandIns.h"
#include "engine/backend/sdl/Underlay.h"

namespace engine {

class FontSet;
class SpriteStore;
struct SdlPicture;

class SdlRenderer {
  public:
    SdlRenderer(SDL_Renderer* renderer, FontSet& fonts, SpriteStore& sprites);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Clears to the backdrop colour and draws every item; the caller presents. With `areas`, over the picture of
    // the last frame, only those pixel rectangles are cleared and drawn again, each from the whole list cut to it
    // (the items that reach into it), which gives the same pixels there as drawing everything.
    // With `settled` (engine::ChangedArea::settled), only settled items are drawn from kept stretched and tinted
    // copies; without, every item is.
    void render(const DrawList& list, int pixelWidth, int pixelHeight, const std::vector<SDL_Rect>& areas = {},
                const std::vector<bool>* settled = nullptr);

    // Where the renderer draws in software, its pixels (a picture in memory, or the window's, fetched each frame):
    // turned pictures are then drawn straight into them (SoftTurn), which costs only the pixels they cover.
    void setSoftwareTarget(SDL_Surface* surface, SDL_Window* window);

    std::size_t textTextureCount() const { return texts_.size(); }
    // Lines kept that the list on screen does not show, at most (the ones used last): a label that blinks or a row
    // scrolled a moment ago comes back without being laid out again, while a log scrolling a hundred lines a frame
    // keeps no more than what the frame can need.
    static constexpr std::size_t UNSHOWN_TEXTS = 64;
    // The bytes of premultiplied pictures kept for turning in software (at most TURN_SOURCE_BYTES).
    std::size_t turnSourceBytes() const { return turnSourceBytes_; }
    static constexpr std::size_t TURN_SOURCE_BYTES = 24u << 20;
    // Decoded pictures that a frame drawing the whole window does not show are kept up to this many bytes (a
    // dialog closed a moment ago comes back without decoding); beyond it the longest unused go
    // (SpriteStore::dropUnshown).
    static constexpr std::size_t UNSHOWN_PICTURE_BYTES = 8u << 20;
    // Turned pictures sampled once for a frame that shows them at several places (at most SHARED_TURNS of them,
    // each of at most SHARED_TURN_PIXELS), and their bytes.
    static constexpr std::size_t SHARED_TURNS = 4, SHARED_TURN_PIXELS = 1u << 19;
    std::size_t sharedTurnCount() const { return sharedTurns_.size(); }
    std::size_t sharedTurnBytes() const;
    // Consecutive items turned about one whole pixel from shared copies (a VIP seat's rays, glow and sparkles),
    // shown alike more than once in a frame: laid over one another once into one copy, blended once at each place
    // (at most COMPOSED_TURNS such copies, each of at most SHARED_TURN_PIXELS).
    static constexpr std::size_t COMPOSED_TURNS = 4;
    std::size_t composedTurnCount() const { return composedTurns_.size(); }
    std::size_t standInTextureCount() const { return standIns_.size(); }
    // Stand-ins queued to be painted ahead of their first showing (those a painter names alike and those asked for).
    std::size_t paintAheadCount() const { return aheadQueue_.size() + askedQueue_.size(); }
    // Paints the sprites at each of the sizes (screen units, as Backend::paintAhead asks) ahead of their first
    // showing, in the time frames leave over, before those a painter names alike; each is kept for ASKED_SECONDS
    // from its last asking (at most ASKED_LIMIT of them at once), then as every kept copy is.
    void askPaintAhead(const std::vector<std::string>& sprites, const std::vector<Vec2>& sizes);
    static constexpr std::uint64_t ASKED_SECONDS = 180;
    static constexpr std::size_t ASKED_LIMIT = 256;
    // Stand-ins painted so far by the frames that showed them (not ahead).
    std::size_t paintedWhileDrawing() const { return paintedWhileDrawing_; }
    std::size_t stretchedCount() const { return stretched_.size(); }
    // Stretched copies waiting to be made after a frame (see copyLater).
    std::size_t laterCopyCount() const { return laterCopies_.size(); }
    // Changed areas drawn over the kept pixels of what lies beneath their ambient decorations (Underlay).
    std::size_t underlayRestores() const { return underlay_.restores(); }
    // Changed areas (and whole frames), or parts of them, drawn around a skewed picture's opaque core, and around
    // an upright one's (an opaque panel's inside, an opaque fill) (drawAroundCores).
    std::size_t skewedCoreAreas() const { return skewedCoreAreas_; }
    std::size_t uprightCoreAreas() const { return uprightCoreAreas_; }
    // Changed areas drawn without the pixels of a core that, with all that lies over it, is as the last frame to
    // draw it left it (HeldCore).
    std::size_t heldCoreAreas() const { return heldCoreAreas_; }
    // Whether they may be (they are unless a test turns it off, to draw what it compares them with).
    static void allowDrawingAroundCores(bool allowed);
    // Pixels per screen unit of the last frame.
    float scale() const { return scale_; }
    // engine::InkReach for the sprite as this renderer draws it: negative for a painted stand-in or a picture
    // whose pixels it cannot read.
    float inkReach(const std::string& sprite);

  private:
    struct Kept {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0, baseline = 0;
        bool opaque = false;
        std::uint64_t lastUsed = 0;
        std::weak_ptr<SdlPicture> from;  // a stretched copy's picture: one replaced under its name makes it stale
        // For blending upright into the software target ourselves (SoftBlend), kept in place of the texture when
        // there is one; the texture is then made from it only if one of SDL's paths needs it (textureFor).
        BlendSource blend;
        CopySource copy;  // an opaque picture's pixels in the software target's format, for copySoft
        // Painted ahead as asked (askPaintAhead): kept until SDL's ticks pass this (milliseconds), shown meanwhile
        // or not (the user's hand is shown before its showdown rows are).
        std::uint64_t keepUntil = 0;
        // Last drawn for an item still moving (a pulsing round picture): it goes once a frame has not drawn it.
        bool passing = false;
        bool listedPassing = false;  // in passing_
        // Per row of `blend`, its longest run of opaque pixels; found when first asked for (solidRows).
        std::optional<std::vector<BlendSource::Ink>> solid;
        bool drawable() const { return texture || !blend.empty() || !copy.empty(); }
    };
    // One pass over the list, cut to `area_` when there is one: from item `from` on (over pixels restored from the
    // underlay, then), keeping the area's pixels beneath the ambient decorations in the underlay with `keep`.
    // Items from `until` on are left for a later pass.
    void drawAll(const DrawList& list, bool covered, const std::vector<bool>* settled, std::size_t from = 0,
                 Beneath* keep = nullptr, std::size_t until = SIZE_MAX);
    // Where a picture later in the list paints a part of `area_` with its own opaque pixels whatever lay beneath
    // (its core: the roulette wheel turning over its bowl and the felt, a result panel's inside, an opaque fill),
    // what lies beneath it is drawn only around the core, in rectangles cut to it (each cut again around the core
    // of a picture beneath, if any), and the picture with all that lies over it across the whole area. Whether it
    // drew the area so (SdlCores.cpp); it does not when no core there is worth its parts.
    // A picture is taken only where no clip is open at it and no item beneath it is a moving picture that SDL
    // would stretch (cut to parts of the area, its pixels would differ by a fraction of a texel; ours are cut as
    // the whole area cuts them).
    // In a changed area (`inArea`), the pixels of a core drawn before (HeldCore) that the picture and all that lies
    // over it still show as they were are not drawn again: the rest of the area is drawn around them.
    bool drawAroundCores(const DrawList& list, bool covered, const std::vector<bool>* settled, bool inArea);
    // A core's pixels as the changed area that drew it left them: the picture whose core it is and the items over
    // it that reach it (clips among them), each as drawn (settledAt). They hold while no area draws them again and
    // those items are the same: every item that comes, goes or changes there marks its place (engine::changedArea).
    struct HeldCore {
        std::vector<SDL_Rect> bands;  // row bands, top to bottom, inside the area that drew them
        SDL_Rect box{};               // around the bands
        std::vector<DrawItem> over;
        std::vector<bool> settled;
    };
    // The picture `k` and what lies over it at `box`, as HeldCore keeps them; false when a stack of turned items is
    // among them (drawn from one copy or one by one as the whole list has it, not as they are).
    bool overCore(const DrawList& list, const std::vector<bool>* settled, std::size_t k, SDL_Rect box,
                  HeldCore& into) const;
    static constexpr std::size_t HELD_CORES = 8;
    std::vector<HeldCore> heldCores_;
    // The last item before `until` whose core in `part` (an area, or `nested`, a part of one cut around a core) is
    // worth cutting the part for, and that core (row bands, top to bottom); none when there is none.
    std::optional<std::size_t> coreIn(const DrawList& list, const std::vector<bool>* settled, SDL_Rect part,
                                      std::size_t until, bool nested, std::vector<SDL_Rect>& core);
    // Items [0, until) drawn into `part`, item `k`'s core there `core`: those beneath it around the core, it and
    // those above over the whole part.
    void drawAround(const DrawList& list, bool covered, const std::vector<bool>* settled, SDL_Rect part,
                    std::size_t until, std::size_t k, const std::vector<SDL_Rect>& core, int depth);
    // Cuts nested within a cut at most (a list of opaque rows would otherwise cut each row's parts again).
    static constexpr int CORE_DEPTH = 4;
    // The bands of rows of `part` that the upright item (a picture or a fill) paints with opaque pixels of its own,
    // whatever lay beneath, as drawSprite or drawRect draws it into the software target (`moving`: not from kept
    // copies); none when that is not known for sure.
    std::vector<SDL_Rect> uprightCore(const DrawItem& item, bool moving, SDL_Rect part);
    // The kept copy's rows' longest opaque runs (Kept::solid), and the picture's (SdlPicture::solidRows), found on
    // first use.
    const std::vector<BlendSource::Ink>& solidRows(Kept& kept);
    static const std::vector<BlendSource::Ink>& solidRows(SdlPicture& picture);
    // The columns of each band of rows of `area` that lie inside the skewed item's opaque core, as it is drawn into
    // the software target; none when it has no such core there or is not drawn by our own mapping.
    std::vector<SDL_Rect> skewedCore(const DrawItem& item, SDL_Rect area);
    // Where drawSkewedSoft places a skewed item on the target.
    SkewPlacement skewPlacementOf(const DrawItem& item, SDL_Color tint) const;
    void drawRect(const DrawItem& item);
    void drawSprite(const DrawItem& item);
    void drawText(const DrawItem& item);
    void pushClip(const DrawItem& item);
    void popClip();
    void applyClip();
    // A textured (or plain, without texture) quad of the item's rectangle, cut by its fill.
    // With `picture` (its texture, or none: made only if SDL draws from it), a copy drawn at another size than
    // its part comes from a kept copy stretched to that size (see stretched).
    void drawQuad(SDL_Texture* texture, SDL_Rect src, int texW, int texH, const DrawItem& item, bool opaque = false,
                  const std::shared_ptr<SdlPicture>& picture = nullptr);
    // What drawQuad draws, worked out once for whichever way it is drawn.
    struct Quad {
        const DrawItem& item;
        SDL_Texture* texture;  // the picture's texture once one is made (pictureTexture)
        SDL_Rect src;
        int texW, texH;
        bool opaque;
        const std::shared_ptr<SdlPicture>& picture;
        float fill = 1;
        float cx = 0, cy = 0, w = 0, h = 0;  // the centre and the size before the turn, in pixels
        SDL_Color col{};
        bool textured = false;
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // texture coordinates of the shown part
        // Corners relative to the centre before the turn, cut by a horizontal or vertical fill.
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool turned = false, radial = false;
        bool fan = false;  // a radial fill or a round picture: a fan from the centre
    };
    // The ways a quad is drawn, chosen once (pathOf); Round, MovingRound and Sector fall back to Triangles when
    // they cannot draw it (MovingRound to Round first).
    enum class QuadPath { Unseen, Skewed, Plain, Upright, MovingRound, Round, Sector, Triangles };
    Quad quadOf(SDL_Texture* texture, SDL_Rect src, int texW, int texH, const DrawItem& item, bool opaque,
                const std::shared_ptr<SdlPicture>& picture) const;
    QuadPath pathOf(const Quad& q) const;
    // The picture's texture, made on first use (a picture drawn from kept copies or by our own blend needs none).
    SDL_Texture* pictureTexture(Quad& q);
    // An untextured upright rectangle in its colour.
    void drawPlain(const Quad& q);
    // The pixels our own fill covers (on a software target it fills onto); none when SDL fills the quad.
    std::optional<SDL_Rect> softFillOf(const Quad& q) const;
    // Where an upright picture's copy goes: its rectangle in pixels, the part of the texture it shows, the whole
    // pixels the renderer truncates its size to, and whether it is resized or tinted.
    struct UprightCopy {
        SDL_FRect dst{};
        SDL_Rect part{};
        int dw = 0, dh = 0;
        bool resized = false, tinted = false;
    };
    static UprightCopy uprightOf(const Quad& q);
    // An upright picture: from a kept stretched and tinted copy when settled, by our own stretch, blend or copy
    // on a software target, else by SDL's copy.
    void drawUpright(Quad& q);
    // A round picture: a moving one stretched by us from its copy at its own size (on a software target), a
    // settled one from its kept copy of its size and tint. Whether it was drawn.
    bool drawMovingRound(const Quad& q);
    bool drawRound(const Quad& q);
    // A round copy made for a moving item is marked to go once a frame has not drawn it.
    void keepWhileMoving(const Quad& q, Kept* kept, int dw, int dh, SDL_Color tint);
    // A part-filled turn ring on a software target: its kept copy blended inside the filled sector. Whether it was
    // drawn.
    bool drawSector(const Quad& q);
    // Turned, radially filled or round: SDL's triangles (a fan for fills and round pictures).
    void drawTriangles(Quad& q);
    // Whether the item is an opaque picture, drawn whole and upright, over every pixel of the window.
    bool coversOpaquely(const DrawItem& item, int pixelWidth, int pixelHeight);
    // A skewed item: part `src` of the texture (or its plain colour) mapped onto its four corners
    // (SdlSkewed.cpp).
    void drawSkewed(SDL_Texture* texture, SDL_Rect src, int texW, int texH, const DrawItem& item, SDL_Color col);
    // Whether the skewed picture was mapped onto its corners straight into the software target (SoftTurn's
    // sampling, from the picture kept for turning): there is one, and the quad shows a whole picture.
    bool drawSkewedSoft(const Quad& q);
    // Stand-ins are painted at the shown size rounded to even pixels, so a small change of scale reuses the same
    // picture.
    static int evenPixels(float v) { return std::max(2, static_cast<int>(std::lround(v / 2)) * 2); }
    // A kept texture drawn unscaled, centred on the item (its size is the item's, give or take rounding).
    void drawKept(Kept& kept, const DrawItem& item);
    // A whole picture (part `src` of the texture) at the item's own size, turned by the renderer about the item's
    // centre: sampled smoothly, where triangles would take the nearest texel.
    void drawTurned(const Kept& bordered, const DrawItem& item);
    // Part `part` of a picture inside a see-through border of BORDER pixels that carries its edge colours, made
    // once per picture and kept: the renderer's smoothing reads only inside a picture, so without the border a
    // turned picture's edges would show stairs instead of fading out.
    Kept* bordered(const CopyKeyView& key, SDL_Surface* surface, SDL_Rect part,
                   const std::shared_ptr<SdlPicture>& from);
    // The stand-in painted upright at w x h pixels, made once and kept; with `upright`, for drawing upright by our
    // own blend or stretch (see keep).
    Kept* standIn(const DrawItem& item, int w, int h, bool upright);
    // After a stand-in held still was painted at w x h: the sprites its painter paints alike (a deck's other
    // faces) are queued to be painted ahead at that size (SdlPaintAhead.cpp).
    void queueAlike(const std::string& sprite, int w, int h, bool tinted);
    // Paints queued stand-ins while the frame, begun at `began` (SDL's performance counter), leaves time: at most
    // PAINT_AHEAD_SECONDS of painting, none once the frame has taken FRAME_BUSY_SECONDS.
    void paintAhead(std::uint64_t began);
    static constexpr double PAINT_AHEAD_SECONDS = 0.003, FRAME_BUSY_SECONDS = 0.008;
    // A skewed picture's core is found in bands of this many rows: a few dozen rectangles around a wheel.
    static constexpr int CORE_BAND = 16;
    static constexpr long CORE_WORTH = 4096;
    // Part `part` of the picture stretched as the renderer stretches a copy to w x h and tinted, made once and
    // kept: the copy is then drawn unscaled and untinted, which is cheaper, and cut by an area to exactly the
    // pixels the whole copy has there (a scaled copy that is cut is sampled afresh from the cut part of the
    // picture, a pixel's fraction off).
    // With `round`, the copy is cut to the ellipse that fits it.
    Kept* stretched(std::string_view sprite, const std::shared_ptr<SdlPicture>& picture, SDL_Rect part, int w, int h,
                    SDL_Color tint, bool round = false);
    // The kept stretched copy under `key`, when there is one of this picture (one of a picture replaced under its
    // name since goes); none made.
    using KeptCopies = std::unordered_map<CopyKey, Kept, CopyKeyHash, CopyKeyEqual>;
    KeptCopies::iterator keptStretched(const CopyKeyView& key, const std::shared_ptr<SdlPicture>& picture);
    Kept* findStretched(std::string_view sprite, const std::shared_ptr<SdlPicture>& picture, SDL_Rect part, int w,
                        int h, SDL_Color tint);
    // A settled untinted copy of at least LATER_COPY_PIXELS is made after the frame that first shows it settled
    // (the frame a panel settles in shows many new ones; a 1010 x 640 one takes 5 ms), in the time frames leave:
    // one at a time, each only when the frame so far and the copy (at LATER_COPY_NS a pixel) end within
    // FRAME_BUSY_SECONDS. Until then it is stretched by us in every frame that draws it.
    static constexpr long LATER_COPY_PIXELS = 16384;
    static constexpr double LATER_COPY_NS = 5;
    void copyLater(std::string_view sprite, const std::shared_ptr<SdlPicture>& picture, SDL_Rect part, int w, int h);
    void makeLaterCopies(std::uint64_t began);
    // With `upright`, a copy drawn upright: on a software target its pixels are kept for blendKept and
    // stretchSoft.
    Kept keep(SDL_Surface* s, bool upright = false);
    // The kept copy's texture, made from its kept pixels the first time one is needed (smoothed when scaled, with
    // `smooth`); none when it has neither.
    SDL_Texture* textureFor(Kept& kept, bool smooth);
    // Whether the kept copy was blended, its top left corner at whole pixel (x, y) and tinted, straight into the
    // software target (it keeps its pixels for that, and there is one): the renderer's queued copies go first.
    bool blendKept(const Kept& kept, int x, int y, SDL_Color tint);
    // Whether part `part` of the texels was stretched to the copy's rectangle `dst`, tinted, and blended straight
    // into the software target (there is one, and the texels can be read), as SDL's renderer draws a smoothed copy:
    // the renderer's queued copies go first. `opaque`: the picture's texture is an opaque one (textureOf).
    // With `whole`, the stretch is cut only where it is drawn, as a kept stretched copy of it is (never as SDL cuts
    // a copy that a clip cuts).
    bool stretchSoft(StretchTexels texels, SDL_Rect part, const SDL_FRect& dst, SDL_Color tint, bool opaque,
                     bool whole = false);
    // Whether part `part` of the opaque picture was copied as it is, at its own size, into the software target
    // (there is one, of a format CopySource has), its top left corner at the whole pixels SDL's renderer
    // truncates `dst`'s to: from a kept copy in the target's format, made on first use. The renderer's queued
    // copies go first.
    bool copySoft(const std::string& sprite, const std::shared_ptr<SdlPicture>& picture, SDL_Rect part,
                  const SDL_FRect& dst);
    // A texture of the surface; an opaque one in the software target's own format, so that copying it is a copy.
    SDL_Texture* textureOf(SDL_Surface* s, bool opaque);
    // The picture's texture, made on first use: a picture drawn only from kept copies or by our own turn and
    // blend never needs one.
    SDL_Texture* textureOfPicture(SdlPicture& picture);
    // SpriteStore::faintEdges of the picture, found on first use.
    static bool faintEdges(SdlPicture& picture);
    // SpriteStore::dropUnshown for the sprites of a list that draws the whole window.
    void dropUnshownPictures(const DrawList& list);
    // Before a frame that draws the whole window: the kept copies that the last such frame did not draw, nor any
    // frame since, are on no screen (a screen left behind); they go before the new frame makes its own.
    void dropUnseenCopies();
    // The copies made for a moving item that the last frame did not draw (of those listed in passing_).
    void dropPassingCopies();
    // Keeps of the kept lines those the list shows and the UNSHOWN_TEXTS others used last, once there are more.
    void boundTexts(const DrawList& list);
    // The key of a line's kept texture at `px` pixels.
    static std::string textKey(const DrawItem& item, int px);
    void evict();
    // The software target when turned pictures can be drawn into it this frame; none otherwise.
    SDL_Surface* softTarget();
    struct KeptTurn {
        TurnSource source;
        std::uint64_t lastUsed = 0;
        std::weak_ptr<SdlPicture> from;
        std::uint64_t serial = 0;  // told apart from every other kept picture, gone or not
    };
    // The picture (part `part` of `surface`) premultiplied for SoftTurn, made once and kept under `key`.
    const KeptTurn* turnSource(const CopyKeyView& key, SDL_Surface* surface, SDL_Rect part,
                               const std::shared_ptr<SdlPicture>& from);
    void drawTurnedSoft(SDL_Surface* target, const KeptTurn& source, const DrawItem& item);
    // The kept picture drawSprite turns the item from in software (a turned or pulsing picture on a software
    // target); none when it is drawn otherwise.
    const KeptTurn* softTurnOf(const DrawItem& item, const std::shared_ptr<SdlPicture>& picture);
    using KeptTurns = std::unordered_map<CopyKey, KeptTurn, CopyKeyHash, CopyKeyEqual>;
    void dropTurnSource(KeptTurns::iterator it);
    // Where drawTurnedSoft places the item on the target.
    TurnPlacement placementOf(const DrawItem& item) const;
    // The turned pictures the list shows more than once alike (the same sprite and TurnAnchor::local), found
    // before a frame is drawn: with changed-area drawing each area draws only some of them.
    void findSharedTurns(const DrawList& list);
    // The copy of the kept picture turned for `local`: kept from an earlier item or frame, or made now when the
    // frame shows it more than once; none when it is drawn straight.
    const TurnedCopy* sharedTurn(const KeptTurn& kept, const std::string& sprite, const TurnPlacement& local);
    struct SharedTurn {
        std::uint64_t source = 0;  // KeptTurn::serial
        TurnedCopy copy;
        std::uint64_t lastUsed = 0;
    };
    struct AlikeTurn {
        const std::string* sprite;
        TurnPlacement local;
        int count;
    };
    // Items [start, end) of this frame's list, consecutive and turned about one whole pixel, with nothing between
    // them; `composed` when they are drawn from one copy of them all: shown alike elsewhere in the frame, and
    // among the first COMPOSED_TURNS such.
    struct TurnStack {
        std::size_t start, end;
        bool composed;
    };
    // The copy of a stack's items laid over one another (at most TurnedCopy::MAX_LAYERS), to be blended at whole
    // pixel (x, y): kept from an earlier stack or frame, or made now; none when they are drawn one by one.
    const TurnedCopy* composedTurn(const DrawList& list, const TurnStack& stack, int& x, int& y);
    struct ComposedTurn {
        std::size_t layers = 0;
        std::uint64_t sources[TurnedCopy::MAX_LAYERS] = {};  // KeptTurn::serial of each
        TurnPlacement locals[TurnedCopy::MAX_LAYERS];
        TurnedCopy copy;
        std::uint64_t lastUsed = 0;
        // Its first layer alone (a seat's rays), kept for the next copy whose upper layers alone changed (the
        // glow and sparkles change twice as often as the rays turn): of that source, at that turn.
        TurnedCopy beneath;
        std::uint64_t beneathSource = 0;
        TurnPlacement beneathLocal;
    };

    // A sprite item's picture: found once a frame for each item of the list being rendered (every area it reaches
    // and each way of drawing it tried asks again), by name for an item of another list.
    std::shared_ptr<SdlPicture> pictureOf(const DrawItem& item);

    SDL_Renderer* renderer_;
    FontSet& fonts_;
    SpriteStore& sprites_;
    const DrawList* frameList_ = nullptr;  // the list render() is drawing, and its items' pictures found so far
    std::vector<std::shared_ptr<SdlPicture>> framePictures_;
    std::vector<bool> frameFound_;
    StandIns standIns;
    float scale_ = 1;
    unsigned paintGeneration_ = 0;
    std::uint64_t frame_ = 0;
    std::uint64_t wholeFrame_ = 0;                       // the last frame that drew the whole window
    std::unordered_set<std::string_view> shownSprites_;  // dropUnshownPictures' names, views into its list
    std::vector<SDL_Rect> clips_;
    // The clip in force, in pixels (none: the whole target).
    std::optional<SDL_Rect> clip_;
    SDL_Surface* softSurface_ = nullptr;
    SDL_Window* softWindow_ = nullptr;
    SDL_Surface* frameTarget_ = nullptr;  // softTarget() for the frame being drawn
    KeptTurns turnSources_;
    std::size_t turnSourceBytes_ = 0;
    std::uint64_t turnSerial_ = 0;
    std::vector<SharedTurn> sharedTurns_;
    std::vector<AlikeTurn> alikeTurns_;  // this frame's, found by findSharedTurns
    std::vector<TurnStack> turnStacks_;  // this frame's, in the list's order (findSharedTurns)
    std::vector<ComposedTurn> composedTurns_;
    std::uint64_t turnSourceDrops_ = 0;  // kept pictures dropped so far
    // The pixel rectangle being drawn again; none while the whole window is drawn.
    std::optional<SDL_Rect> area_;
    // Per item of a frame drawn in areas: the pixels it can reach (x0, y0, x1, y1), found once for all its areas.
    std::vector<PixelReach> reaches_;
    std::size_t skewedCoreAreas_ = 0, uprightCoreAreas_ = 0, heldCoreAreas_ = 0;
    // While what lies beneath a picture's core is drawn part by part around it: the whole area.
    std::optional<SDL_Rect> aroundCore_;
    // Whether the moving item is stretched by us (stretchSoft), as drawSprite draws it on a software target.
    bool stretchedByUsWhileMoving(const DrawItem& item);
    // Per item of the frame: whether drawing it cut to parts of an area changes its pixels (a moving picture SDL
    // stretches), found when first asked for (coreIn asks for each part of each area).
    static constexpr signed char CUT_UNKNOWN = -1;
    std::vector<signed char> cutChanges_;
    bool settled_ = true;  // the item being drawn may come from kept copies
    std::unordered_map<std::string, Kept> texts_;
    KeptCopies standIns_, stretched_, bordered_;
    // Stretched copies to make after their frame (copyLater), in order, and the keys of those queued.
    struct LaterCopy {
        CopyKey key;
        std::weak_ptr<SdlPicture> picture;
    };
    std::vector<LaterCopy> laterCopies_;
    std::unordered_set<CopyKey, CopyKeyHash, CopyKeyEqual> laterQueued_;
    // Stand-ins to paint ahead, in order, and the keys of those queued (standInKey).
    std::vector<CopyKey> aheadQueue_;
    std::unordered_set<CopyKey, CopyKeyHash, CopyKeyEqual> aheadQueued_;
    // Those asked for (askPaintAhead), kept over frames that draw the whole window, and their keys.
    std::vector<CopyKey> askedQueue_;
    std::unordered_set<CopyKey, CopyKeyHash, CopyKeyEqual> askedQueued_;
    std::size_t paintedWhileDrawing_ = 0;
    // The stretched copies marked passing when last drawn (a few, where stretched_ holds hundreds): keys of copies
    // that may have gone since.
    std::vector<CopyKey> passing_;
    // Where the renderer draws in software: what lies beneath the ambient decorations, kept where it was drawn.
    Underlay underlay_;
    // The size a moving stand-in was painted at in the last frame that drew it, by the node that draws it.
    struct MovingPaint {
        std::string sprite;
        bool tinted = false;
        int w = 0, h = 0;
        std::uint64_t frame = 0;
    };
    std::unordered_map<std::uint64_t, MovingPaint> movingPaints_;
};

}  // namespace engine
