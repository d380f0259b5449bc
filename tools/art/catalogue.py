"""Every sprite the game loads, by asset name: the function that draws it, what it is for,
and its nine-slice borders (left, top, right, bottom) where it is meant to be stretched."""

from collections import namedtuple

from . import backgrounds as B
from . import effect_sprites as E
from . import game_sprites as G
from . import ui_sprites as U

Sprite = namedtuple("Sprite", "draw purpose border")


def _s(draw, purpose, border=None):
    return Sprite(draw, purpose, border)


_BLOCK_LOOKS = ["red, circle mark", "yellow, triangle mark", "green, square mark", "blue, diamond mark", "purple, star mark"]

SPRITES = {
    **{f"Game/YXJM_kuai_{t}": _s(lambda t=t: G.block(t), f"Block of type {t} ({look}).")
       for t, look in enumerate(_BLOCK_LOOKS)},
    "Game/YXJM_touxiangchicun": _s(G.avatar, "Default player avatar (round, gold ring)."),
    "Game/bonus_icon": _s(G.bonus_icon, "Bonus icon riding on a block: red packet with gold coins."),
    "Game/guide_hand": _s(G.guide_hand, "Tutorial hand; the fingertip is at pixel (%d, %d)." % G.HAND_TIP),
    "Game/guide_bubble": _s(G.guide_bubble, "Tutorial speech bubble, tail at bottom-left.", G.BUBBLE_BORDER),
    "Effects/particle_dot": _s(E.particle_dot, "Soft white particle dot (tint it)."),
    "Effects/particle_star": _s(E.particle_star, "White four-point sparkle particle (tint it)."),
    "Effects/particle_shard": _s(E.particle_shard, "Near-white square shard for block explosions (tint it with the block colour)."),
    "Effects/trail": _s(E.trail, "Gold trail strip of the score pop-up; head at the left, fading to the right."),
    "Effects/score_star": _s(E.score_star, "Gold star of the score pop-up."),
    "Effects/praise_banner_pass": _s(E.praise_banner_pass, "Red ribbon behind the level-target praise text."),
    "Effects/praise_banner_great": _s(E.praise_banner_great, "Purple ribbon behind the big-group praise text."),
    "UI/loading_bg": _s(B.loading_bg, "Loading screen background; the glow centred at (%d, %d) is the title area." % B.TITLE_CENTRE),
    "UI/battle_bg": _s(B.battle_bg, "Battle screen background."),
    "UI/board_panel": _s(U.board_panel, "Translucent backdrop under the 10 x 10 board.", (60, 60, 60, 60)),
    "UI/hud_panel": _s(U.hud_panel, "Translucent HUD panel (level, target, score).", (52, 48, 52, 56)),
    "UI/money_panel": _s(U.money_panel, "Balance pill with a coin at the left.", (100, 48, 52, 48)),
    "UI/progress_track": _s(U.progress_track, "Progress bar track.", (20, 20, 20, 20)),
    "UI/progress_fill": _s(U.progress_fill, "Progress bar fill (4 px inset to sit inside the track).", (20, 20, 20, 20)),
    **{f"UI/button_{c}": _s(lambda c=c: U.button(c), f"Glossy {c} button.", (56, 48, 56, 60))
       for c in ("red", "gold", "green", "grey")},
    "UI/button_wechat": _s(U.button_wechat, "WeChat-style green bind button with the chat mark at the left.", (170, 48, 56, 60)),
    "UI/icon_pause": _s(U.icon_pause, "Round pause button (opens the withdrawal screen)."),
    "UI/icon_video": _s(U.icon_video, "Round rewarded-video button."),
    "UI/icon_close": _s(U.icon_close, "Round close button."),
    "UI/icon_settings": _s(U.icon_settings, "Round settings (gear) button."),
    "UI/focus_frame": _s(U.focus_frame, "White rounded ring marking the keyboard's focus and board cursor (tint it).", (28, 28, 28, 28)),
    "UI/badge_red": _s(U.badge_red, "Red count badge (the count is text on it)."),
    "UI/popup_panel": _s(U.popup_panel, "Pop-up panel with a gold title band from y 24 to 150.", (76, 160, 76, 80)),
    "UI/redpacket_panel": _s(U.redpacket_panel, "Red-packet pop-up body; gold seal (radius 72) at (%d, %d), amount area below." % U.REDPACKET_SEAL),
    "UI/toast_bg": _s(U.toast_bg, "Dark translucent toast background.", (50, 50, 50, 50)),
    "UI/spinner": _s(U.spinner, "Loading spinner, twelve dashes fading behind the head at the top; turn it clockwise (30 degree steps)."),
    "UI/option_card": _s(U.option_card, "Withdrawal amount option card.", (32, 32, 32, 32)),
    "UI/option_selected": _s(U.option_selected, "Selection frame laid over an option card, check in the corner.", (32, 32, 64, 64)),
    "UI/badge_new": _s(U.badge_new, "New-player tag (its text is a label on it).", (26, 24, 26, 24)),
    "UI/list_row": _s(U.list_row, "Withdrawal log row background.", (32, 32, 32, 32)),
    "UI/state_0": _s(U.state_pending, "Withdrawal state 0: pending (amber clock)."),
    "UI/state_1": _s(U.state_done, "Withdrawal state 1: paid (green check)."),
    "UI/state_2": _s(U.state_failed, "Withdrawal state 2: failed (red cross)."),
    "UI/banner_strip": _s(U.banner_strip, "Banner-ad placeholder strip marked AD."),
}
