package com.zorvek.game;

import android.graphics.Color;
import android.os.Bundle;
import android.view.Gravity;
import android.view.ViewGroup;
import android.widget.TextView;
import com.zorvek.service.AdProvider;
import com.zorvek.service.JniService;
import com.zorvek.service.LoginProvider;
import com.zorvek.service.PaymentProvider;
import java.io.File;
import org.libsdl.app.SDLActivity;

/**
 * SDL's activity with the game: unpacks the game's assets, shows the launch logo until the game
 * hides it, installs the native service's device and SDKs, and tells the service when the app
 * comes back to the foreground. A studio plugs its ad, login and payment SDKs in by overriding
 * {@link #ads()}, {@link #login()} and {@link #payment()}.
 */
public class ZorvekActivity extends SDLActivity {
    private static final String FONT = "/system/fonts/NotoSansCJK-Regular.ttc";

    private File assets;
    private boolean wentToBackground;

    /** The ad SDK; none: every ad fails to load. */
    protected AdProvider ads() {
        return null;
    }

    /** The WeChat login SDK; none: every login fails. */
    protected LoginProvider login() {
        return null;
    }

    /** The payment SDK; none: every payment fails. */
    protected PaymentProvider payment() {
        return null;
    }

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        assets = AssetUnpacker.unpack(this);
        super.onCreate(savedInstanceState);
        final TextView logo = new TextView(this);
        logo.setText("Zorvek");
        logo.setTextSize(48);
        logo.setTextColor(Color.rgb(217, 56, 51));
        logo.setBackgroundColor(Color.rgb(250, 247, 240));
        logo.setGravity(Gravity.CENTER);
        mLayout.addView(logo, new ViewGroup.LayoutParams(ViewGroup.LayoutParams.MATCH_PARENT,
                ViewGroup.LayoutParams.MATCH_PARENT));
        JniService.install(new AndroidDeviceServices(this, logo), ads(), login(), payment());
    }

    @Override
    protected String[] getLibraries() {
        return new String[] {"SDL2", "main"};
    }

    @Override
    protected String[] getArguments() {
        final String dataDir = getFilesDir().getAbsolutePath();
        if (new File(FONT).exists()) {
            return new String[] {"--data-dir", dataDir, "--assets", assets.getAbsolutePath(), "--font", FONT};
        }
        return new String[] {"--data-dir", dataDir, "--assets", assets.getAbsolutePath()};
    }

    @Override
    protected void onPause() {
        super.onPause();
        wentToBackground = true;
    }

    @Override
    protected void onResume() {
        super.onResume();
        if (wentToBackground) JniService.onForeground();
        wentToBackground = false;
    }
}
